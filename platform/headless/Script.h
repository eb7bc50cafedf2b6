// Reading and writing the text form of input scripts.
//
// One command per line; `#` starts a comment that runs to the end of the line; blank lines are
// ignored. Words are separated by spaces or tabs:
//   down ID X Y | move ID X Y | up ID X Y | tap X Y | press NAME | wheel X Y AMOUNT | key back
//   key debug | key erase | type TEXT | frames N | wait SECONDS | screenshot PATH | quit
// X, Y, AMOUNT and SECONDS are decimal numbers (SECONDS from 0 to MaxWaitSeconds); ID and N are
// whole numbers of at least 0 (N at most MaxFrames). PATH is the rest of the line, relative,
// without "..". NAME is the rest of the line too: an object's name, or names joined by "/" with
// none of them empty. So is TEXT, without the spaces at its ends.
#pragma once

#include "platform/headless/ScriptCommand.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// The commands of a script, or the first malformed line: exactly one of the two is set.
struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    // The line each command came from, counted from 1, for errors met while the script plays.
    std::vector<int> lines;
    // "line N: ..." with N counted from 1; empty when the script was read whole.
    std::string error;

    explicit operator bool() const { return error.empty(); }
};

class Script {
public:
    // The longest `frames`, a day at 60 frames a second, and the longest `wait`, an hour. Beyond
    // them a script is mistyped rather than meant: a run would hang for days of frames.
    static constexpr int MaxFrames = 60 * 60 * 60 * 24;
    static constexpr double MaxWaitSeconds = 60 * 60;

    // Parses a whole script. A malformed line makes the whole script fail (a half-played script
    // would test the wrong thing); the error names that line and is also logged.
    static ScriptParseResult Parse(std::string_view text);

    // One command as a line of script text, without the line break. Parse reads it back to the
    // same command; numbers are written in the shortest form that reads back exactly.
    static std::string Format(const ScriptCommand& command);
    // Every command, one per line, each ending in a line break.
    static std::string Format(const std::vector<ScriptCommand>& commands);
};

} // namespace Tovan
