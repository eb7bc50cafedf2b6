// The frame loop of a browser page: the browser calls for a frame before each repaint, so the
// page never blocks, and a hidden page (another tab, a closed phone) is paused and saved at once,
// because the browser stops calling for frames until it is shown again.
#pragma once

#include <memory>
#include <string>

namespace Tovan {

class Application;

class WebMainLoop {
public:
    // Runs `app`'s frames from the browser's animation frames for the rest of the page's life;
    // returns at once. `owner` holds whatever the frames need (the scene's services included) and
    // is kept as long as the page. A page cannot close itself, so a quit from the game is logged
    // once and otherwise ignored: the game goes on where it is.
    static void Start(Application& app, std::shared_ptr<void> owner);
    // For a game that could not start: logs `message` as an error and shows it on the page in
    // place of the loading line, which would otherwise stay for good.
    static void ShowFailure(const std::string& message);
};

} // namespace Tovan
