// The two places the local ad network's answers can run, for suites that run every case in both:
// its own thread, and the main thread as where the platform has no threads.
#pragma once

#include "ads/sdk/LocalAdNetwork.h"

#include <gtest/gtest.h>
#include <string>

namespace Tovan::Fieldkit {

inline auto BothAnswerThreads() {
    return ::testing::Values(LocalAdAnswerThread::Own, LocalAdAnswerThread::Main);
}

inline std::string AnswerThreadName(LocalAdAnswerThread answers) {
    return answers == LocalAdAnswerThread::Own ? "OwnThread" : "MainThread";
}

// Names a case of a suite whose parameter is the answer thread alone.
inline std::string AnswerThreadCaseName(const ::testing::TestParamInfo<LocalAdAnswerThread>& info) {
    return AnswerThreadName(info.param);
}

} // namespace Tovan::Fieldkit
