// Files the player hands the game, and files the game hands back, through the host's own means
// where the game cannot browse the player's folders itself (a web page: the browser's file chooser,
// its downloads and its sharing sheet). A host that has them offers one as a scene service.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tovan {

// A file the player chose: its name as the host gave it, which may be empty, and its bytes.
struct PickedFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

class IFileExchange {
public:
    using PickDone = std::function<void(std::optional<PickedFile>)>;

    virtual ~IFileExchange() = default;

    // Opens the host's file chooser for files of `accept` (a type pattern such as "image/*").
    // `done` is called exactly once, later and outside any frame's work: with the chosen file, or
    // with nothing when the player cancelled or the file could not be read (logged). A pick still
    // open when another starts is answered with nothing first.
    virtual void PickFile(const std::string& accept, PickDone done) = 0;

    // Hands `bytes` to the player as the file `name` of type `mimeType`: through the host's sharing
    // sheet when `share` is set and it takes such a file, otherwise as a download. False, logged,
    // when nothing could be handed over; a player closing the sharing sheet is not a failure.
    virtual bool OfferFile(const std::string& name, const std::string& mimeType,
                           const std::vector<std::uint8_t>& bytes, bool share) = 0;
};

} // namespace Tovan
