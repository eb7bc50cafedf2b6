// The page's file chooser, downloads and sharing sheet as the game's IFileExchange: a pick opens
// the browser's own chooser (an input of type file, opened from the player's tap, since a browser
// opens choosers only then), and offered files go to the browser's sharing where it takes files,
// as a download otherwise.
#pragma once

#include "platform/files/IFileExchange.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tovan {

class WebFileExchange final : public IFileExchange {
public:
    WebFileExchange();
    // A pick still open is answered with nothing; the page's late answers then reach nothing.
    ~WebFileExchange() override;
    WebFileExchange(const WebFileExchange&) = delete;
    WebFileExchange& operator=(const WebFileExchange&) = delete;

    void PickFile(const std::string& accept, PickDone done) override;
    bool OfferFile(const std::string& name, const std::string& mimeType,
                   const std::vector<std::uint8_t>& bytes, bool share) override;

    // For the page's answers to the open pick `id` (older picks' answers are dropped): room for the
    // chosen file's bytes and name, then the end of the pick, with or without a file.
    std::uint8_t* ReserveBytes(int id, int length);
    char* ReserveName(int id, int length);
    void Finish(int id, bool chosen);

private:
    void Answer(std::optional<PickedFile> file);

    int pickId = 0;
    PickDone pending;
    PickedFile arriving;
};

} // namespace Tovan
