// The command line of hueset-tool: which command is asked for, with which operands and options,
// and the help text. Runs the command through PictureTool.
#pragma once

#include "tools/hueset-tool/PictureTool.h"

#include <ostream>
#include <string>
#include <vector>

namespace Tovan::Hueset {

class PictureToolCommandLine {
public:
    // The name the tool goes by in its messages.
    static constexpr const char* ProgramName = "hueset-tool";

    // Runs the command named by `arguments` (without the program's own name). --help, -h or help,
    // alone or after a command, prints the usage to `out` and succeeds. A command line that is not
    // understood (no or an unknown command, a missing operand, an unknown, repeated or
    // ill-formed option) prints what is wrong and a pointer to --help to `err` and returns
    // PictureTool::ExitUsage without touching any file; otherwise the command's own exit code.
    static int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

    // The text printed for --help.
    static std::string Usage();
};

} // namespace Tovan::Hueset
