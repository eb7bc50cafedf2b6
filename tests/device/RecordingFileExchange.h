// A host's file chooser and downloads for tests: keeps the open pick for the test to answer, and
// remembers every file offered.
#pragma once

#include "platform/files/IFileExchange.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tovan::Hueset::Testing {

class RecordingFileExchange : public IFileExchange {
public:
    struct Offered {
        std::string name;
        std::string mimeType;
        std::vector<std::uint8_t> bytes;
        bool share = false;
    };

    // What OfferFile answers.
    bool offerAccepted = true;
    // The type pattern of every pick started.
    std::vector<std::string> picks;
    std::vector<Offered> offered;

    void PickFile(const std::string& accept, PickDone done) override {
        if (pending) {
            Answer(std::nullopt);
        }
        picks.push_back(accept);
        pending = std::move(done);
    }
    bool OfferFile(const std::string& name, const std::string& mimeType,
                   const std::vector<std::uint8_t>& bytes, bool share) override {
        offered.push_back({name, mimeType, bytes, share});
        return offerAccepted;
    }

    bool PickOpen() const { return static_cast<bool>(pending); }
    // Answers the open pick as the host would: with the chosen file, or nothing for a cancel.
    void Answer(std::optional<PickedFile> file) {
        PickDone done = std::move(pending);
        pending = nullptr;
        if (done) {
            done(std::move(file));
        }
    }

private:
    PickDone pending;
};

} // namespace Tovan::Hueset::Testing
