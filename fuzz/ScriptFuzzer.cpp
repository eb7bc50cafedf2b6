// Fuzz target: the headless script reader, and that every script it reads writes back to text
// that reads to the same commands.
#include "FuzzInput.h"
#include "platform/headless/Script.h"

#include <cstdlib>

using namespace Tovan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    ScriptParseResult parsed = Script::Parse(Fuzz::AsText(data, size));
    if (!parsed) {
        return 0;
    }
    if (parsed.lines.size() != parsed.commands.size()) {
        std::abort();
    }
    std::string text = Script::Format(parsed.commands);
    ScriptParseResult again = Script::Parse(text);
    if (!again || Script::Format(again.commands) != text) {
        std::abort();
    }
    return 0;
}
