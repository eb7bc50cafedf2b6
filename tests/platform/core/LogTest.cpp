// Tests of the log's subscribers.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

// The capture has to exist before the first message, as it holds what is logged while it is
// subscribed. For an exception, the context comes first and the exception's own text follows after
// a colon.
TEST(Log, SubscribersSeeEveryLevelInOrder) {
    LogCapture capture;
    Log::Info("one {}", 1);
    Log::Warning("two");
    Log::Error("three");
    Log::Exception(std::runtime_error("boom"), "[Thing] Load");
    ASSERT_EQ(capture.Messages().size(), 4u);
    EXPECT_EQ(capture.Messages()[0].text, "one 1");
    EXPECT_EQ(capture.Messages()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.Messages()[2].level, LogLevel::Error);
    EXPECT_EQ(capture.Messages()[3].text, "[Thing] Load: boom");
    EXPECT_EQ(capture.Messages()[3].level, LogLevel::Exception);
}

TEST(Log, SubscriberMayUnsubscribeItselfWhileCalled) {
    int calls = 0;
    Log::SubscriptionId id = 0;
    // The callback captures id by reference because the value is assigned only after Subscribe
    // returns. Unsubscribing from inside the call changes the subscribers while the log is still
    // delivering to them.
    id = Log::Subscribe([&](const LogMessage&) {
        ++calls;
        Log::Unsubscribe(id);
    });
    Log::Info("first");
    Log::Info("second");
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Tovan
