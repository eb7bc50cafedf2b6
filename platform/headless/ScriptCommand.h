// The commands of an input script: what a headless run plays and what a live session records.
// Positions are screen pixels from the TOP-LEFT corner, y down, as in a screenshot; the player
// turns them into the engine's bottom-left pixels.
#pragma once

#include "platform/pointer/PointerButton.h"

#include <string>
#include <variant>

namespace Tovan {

// `down ID X Y [BUTTON]`: pointer ID (0 = the mouse or the first finger) goes down, pressed by
// BUTTON (`left`, the default and a finger's, `right` or `middle`). Moves and releases name the
// button that pressed, as the recorder writes them.
struct PointerDownCommand {
    int pointerId = 0;
    double x = 0;
    double y = 0;
    PointerButton button = PointerButton::Left;
    bool operator==(const PointerDownCommand&) const = default;
};

// `move ID X Y [BUTTON]`: pointer ID moves (pressed or hovering).
struct PointerMoveCommand {
    int pointerId = 0;
    double x = 0;
    double y = 0;
    PointerButton button = PointerButton::Left;
    bool operator==(const PointerMoveCommand&) const = default;
};

// `up ID X Y [BUTTON]`: pointer ID is released.
struct PointerUpCommand {
    int pointerId = 0;
    double x = 0;
    double y = 0;
    PointerButton button = PointerButton::Left;
    bool operator==(const PointerUpCommand&) const = default;
};

// `tap X Y`: pointer 0 goes down, and comes up one frame later.
struct TapCommand {
    double x = 0;
    double y = 0;
    bool operator==(const TapCommand&) const = default;
};

// `press NAME`: a tap, as `tap` makes it, at the centre of the first active, visible scene object
// called NAME, found when the command is reached. NAME may be a path of names, `parent/child`,
// which matches an object named `child` whose parent is named `parent`, anywhere in the scene.
struct PressCommand {
    std::string name;
    bool operator==(const PressCommand&) const = default;
};

// `await SECONDS NAME`: frames go on until an active, visible scene object called NAME (a path of
// names as for `press`) exists, for at most SECONDS of wall-clock time; after that the run fails.
// For what arrives from outside the frame loop, such as a server's answer, whose time a headless
// run's fast frames do not measure.
struct AwaitCommand {
    double seconds = 0;
    std::string name;
    bool operator==(const AwaitCommand&) const = default;
};

// `wheel X Y AMOUNT`: the mouse wheel turns over a point; positive AMOUNT is away from the user.
struct WheelCommand {
    double x = 0;
    double y = 0;
    double amount = 0;
    bool operator==(const WheelCommand&) const = default;
};

// `key back`: the back key (Escape, a phone's back button).
struct BackKeyCommand {
    bool operator==(const BackKeyCommand&) const = default;
};

// `key debug`: the debug console's key (F12).
struct DebugKeyCommand {
    bool operator==(const DebugKeyCommand&) const = default;
};

// `type TEXT`: TEXT, the rest of the line (spaces inside it too, up to a `#` that starts a comment,
// and without the spaces at its ends), is typed.
struct TypeCommand {
    std::string text;
    bool operator==(const TypeCommand&) const = default;
};

// `key erase`: the erase key (Backspace) is pressed once.
struct EraseKeyCommand {
    bool operator==(const EraseKeyCommand&) const = default;
};

// `frames N`: N frames pass before the next command.
struct FramesCommand {
    int count = 0;
    bool operator==(const FramesCommand&) const = default;
};

// `wait SECONDS`: game time passes, as many fixed-length frames as it takes.
struct WaitCommand {
    double seconds = 0;
    bool operator==(const WaitCommand&) const = default;
};

// `screenshot PATH`: the frame is saved as a picture; PATH is relative to the run's output folder.
// The shot shows the commands before it; the next command comes on the following frame.
struct ScreenshotCommand {
    std::string path;
    bool operator==(const ScreenshotCommand&) const = default;
};

// `quit`: the run ends.
struct QuitCommand {
    bool operator==(const QuitCommand&) const = default;
};

using ScriptCommand =
    std::variant<PointerDownCommand, PointerMoveCommand, PointerUpCommand, TapCommand, PressCommand,
                 AwaitCommand, WheelCommand, BackKeyCommand, DebugKeyCommand, TypeCommand, EraseKeyCommand,
                 FramesCommand, WaitCommand, ScreenshotCommand, QuitCommand>;

} // namespace Tovan
