// The script parser and writer: a line at a time, words split on blanks, numbers read with
// std::from_chars and FromChars so that the result never depends on the locale.
//
// Sections: word helpers; numbers and counts with their limits; pointer commands and buttons; one
// line; the whole script; writing commands back as text.
#include "platform/headless/Script.h"

#include "platform/core/FromChars.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <optional>
#include <utility>

namespace Tovan {

namespace {

// Turns script text into a list of commands and commands back into text. Parse cuts the text at
// newlines, drops comments and hands each line with words left to a LineParser; ParseLine then
// picks a branch by the first word and builds one ScriptCommand. Faults travel beside the return
// value: a helper returns nullopt and leaves its message in the LineParser, and Parse adds the
// line number and gives up the whole script. Parsing works on views into the caller's text, while
// finished commands hold their own strings. Format goes the other way, one overload per command
// type.
constexpr std::string_view kBlanks = " \t\r";

// An all-blank text gives an empty view, which Parse uses to spot lines to skip. Because "\r"
// counts as a blank, a line that ended in "\r\n" loses its leftover "\r" here.
std::string_view Trim(std::string_view text) {
    std::size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) {
        return {};
    }
    std::size_t end = text.find_last_not_of(kBlanks);
    return text.substr(start, end - start + 1);
}

// The words are views into `text`, so they are valid only as long as its characters are. Runs of
// blanks count as one separator: " tap  1 2" gives "tap", "1", "2".
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(kBlanks, at);
        if (at == std::string_view::npos) {
            return words;
        }
        std::size_t end = text.find_first_of(kBlanks, at);
        words.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        // After the last word `end` may be npos; the next search from there finds nothing and ends
        // the loop.
        at = end;
    }
}

// The words of one line and the first fault found in them.
class LineParser {
public:
    explicit LineParser(std::string_view line) : line(line), words(Words(line)) {}

    // Needs at least one word, since front() on an empty vector is undefined; Parse skips blank
    // lines before it builds a parser.
    std::string_view Name() const { return words.front(); }
    std::size_t WordCount() const { return words.size(); }
    const std::string& Error() const { return error; }

    // The count includes the command's name, so "tap X Y" expects 3. Callers check it before they
    // read arguments, because the indexed accessors do no bounds check.
    bool Expect(std::size_t count, std::string_view usage) {
        if (words.size() != count) {
            Fail(fmt::format("expected \"{}\"", usage));
            return false;
        }
        return true;
    }

    // The whole word must be used up: "12px" stops at the "p" and is refused. The isfinite test
    // keeps infinities and NaN out of every command, so later range checks compare ordinary
    // numbers.
    std::optional<double> Number(std::size_t index) {
        std::string_view word = words[index];
        double value = 0;
        auto [end, status] = FromChars(word.data(), word.data() + word.size(), value);
        if (status != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
            Fail(fmt::format("\"{}\" is not a number", word));
            return std::nullopt;
        }
        return value;
    }

    // Refuses "3.5" (reading stops at the point), "-1" (read, but below 0) and a value too large
    // for int (from_chars reports it in `status`). `what` names the argument in the message.
    std::optional<int> Count(std::size_t index, std::string_view what) {
        std::string_view word = words[index];
        int value = 0;
        auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (status != std::errc() || end != word.data() + word.size() || value < 0) {
            Fail(fmt::format("{} \"{}\" is not a whole number of at least 0", what, word));
            return std::nullopt;
        }
        return value;
    }

    std::string_view Word(std::size_t index) const { return words[index]; }
    // Everything after the command's name, for arguments that may hold blanks.
    std::string_view Rest() const { return Trim(Trim(line).substr(Name().size())); }
    // Everything after the command's first argument.
    std::string_view RestAfterFirst() const { return Trim(Rest().substr(Word(1).size())); }

    // Only the first message is kept, so callers can read several arguments before checking them
    // and still report the leftmost fault.
    void Fail(std::string message) {
        if (error.empty()) {
            error = std::move(message);
        }
    }

private:
    std::string_view line;
    std::vector<std::string_view> words;
    std::string error;
};

// Read in both directions: PointerCommand looks up a button by its word, ButtonName a word by its
// button. One table keeps what is written readable again.
constexpr std::pair<PointerButton, std::string_view> kButtonNames[] = {
    {PointerButton::Left, "left"}, {PointerButton::Right, "right"}, {PointerButton::Middle, "middle"}};

std::string_view ButtonName(PointerButton button) {
    for (auto [value, name] : kButtonNames) {
        if (value == button) {
            return name;
        }
    }
    return "left";
}

// " right" or " middle" after a pointer command; nothing for the left button, so that scripts of
// taps and drags read as they always have.
std::string ButtonSuffix(PointerButton button) {
    return button == PointerButton::Left ? std::string() : " " + std::string(ButtonName(button));
}

// Shared by down, move and up. `Pointer` must be brace-constructible from id, x and y, have a
// `button` member and convert to ScriptCommand.
template <typename Pointer>
std::optional<ScriptCommand> PointerCommand(LineParser& p, std::string_view usage) {
    // Five words pass at once; any other count goes to Expect, which lets four through and records
    // the usage for the rest.
    if (p.WordCount() != 5 && !p.Expect(4, usage)) {
        return std::nullopt;
    }
    // All three are read before the test below: "down a b 3" fails twice, and the message kept is
    // the one about "a".
    std::optional<int> id = p.Count(1, "pointer id");
    std::optional<double> x = p.Number(2);
    std::optional<double> y = p.Number(3);
    if (!id || !x || !y) {
        return std::nullopt;
    }
    Pointer command{*id, *x, *y};
    // Without a fifth word, `button` keeps the default its type gives it.
    if (p.WordCount() == 5) {
        const auto* named = std::find_if(std::begin(kButtonNames), std::end(kButtonNames),
                                         [&](const auto& entry) { return entry.second == p.Word(4); });
        if (named == std::end(kButtonNames)) {
            p.Fail(fmt::format("button \"{}\" is not left, right or middle", p.Word(4)));
            return std::nullopt;
        }
        command.button = named->first;
    }
    return command;
}

// Nothing, with the fault in the parser, when the line is malformed.
std::optional<ScriptCommand> ParseLine(LineParser& p) {
    std::string_view name = p.Name();
    if (name == "down") {
        return PointerCommand<PointerDownCommand>(p, "down ID X Y [BUTTON]");
    }
    if (name == "move") {
        return PointerCommand<PointerMoveCommand>(p, "move ID X Y [BUTTON]");
    }
    if (name == "up") {
        return PointerCommand<PointerUpCommand>(p, "up ID X Y [BUTTON]");
    }
    if (name == "tap") {
        if (!p.Expect(3, "tap X Y")) {
            return std::nullopt;
        }
        std::optional<double> x = p.Number(1);
        std::optional<double> y = p.Number(2);
        if (!x || !y) {
            return std::nullopt;
        }
        return TapCommand{*x, *y};
    }
    if (name == "press") {
        // Rest instead of Word(1), because object names may hold blanks: "press Big Button" names
        // "Big Button".
        std::string_view objectName = p.Rest();
        if (objectName.empty()) {
            p.Fail("expected \"press NAME\"");
            return std::nullopt;
        }
        // Refuses "/a", "a/" and "a//b". PressTarget compares a path part by part, and an empty
        // part could match only an object with an empty name.
        if (objectName.front() == '/' || objectName.back() == '/' ||
            objectName.find("//") != std::string_view::npos) {
            p.Fail(fmt::format("the name \"{}\" has an empty part between its slashes", objectName));
            return std::nullopt;
        }
        return PressCommand{std::string(objectName)};
    }
    if (name == "await") {
        // A minimum instead of an exact count, since the name may be several words. It also
        // ensures that the name taken below is not empty.
        if (p.WordCount() < 3) {
            p.Fail("expected \"await SECONDS NAME\"");
            return std::nullopt;
        }
        std::optional<double> seconds = p.Number(1);
        if (!seconds) {
            return std::nullopt;
        }
        // Zero is refused here, though "wait 0" is accepted; the upper limit itself is allowed.
        if (!(*seconds > 0) || *seconds > Script::MaxWaitSeconds) {
            p.Fail(fmt::format("cannot await for {} seconds (more than 0, at most {})", p.Word(1),
                               Script::MaxWaitSeconds));
            return std::nullopt;
        }
        std::string_view objectName = p.RestAfterFirst();
        return AwaitCommand{*seconds, std::string(objectName)};
    }
    if (name == "wheel") {
        if (!p.Expect(4, "wheel X Y AMOUNT")) {
            return std::nullopt;
        }
        std::optional<double> x = p.Number(1);
        std::optional<double> y = p.Number(2);
        std::optional<double> amount = p.Number(3);
        if (!x || !y || !amount) {
            return std::nullopt;
        }
        return WheelCommand{*x, *y, *amount};
    }
    if (name == "key") {
        if (!p.Expect(2, "key back|debug|erase")) {
            return std::nullopt;
        }
        if (p.Word(1) == "debug") {
            return DebugKeyCommand{};
        }
        if (p.Word(1) == "erase") {
            return EraseKeyCommand{};
        }
        if (p.Word(1) != "back") {
            p.Fail(fmt::format("unknown key \"{}\" (the known keys are \"back\", \"debug\" and \"erase\")",
                               p.Word(1)));
            return std::nullopt;
        }
        return BackKeyCommand{};
    }
    if (name == "type") {
        // Blanks inside the text are kept and those at its ends are dropped. The text stops before
        // the first "#", because Parse has already cut the comment off.
        std::string_view text = p.Rest();
        if (text.empty()) {
            p.Fail("expected \"type TEXT\"");
            return std::nullopt;
        }
        return TypeCommand{std::string(text)};
    }
    if (name == "frames") {
        if (!p.Expect(2, "frames N")) {
            return std::nullopt;
        }
        std::optional<int> count = p.Count(1, "frame count");
        if (!count) {
            return std::nullopt;
        }
        // Only the upper limit needs a test, as Count has refused negatives; 0 and the limit
        // itself pass.
        if (*count > Script::MaxFrames) {
            p.Fail(fmt::format("cannot let {} frames pass (at most {}, a day at 60 frames a second)",
                               p.Word(1), Script::MaxFrames));
            return std::nullopt;
        }
        return FramesCommand{*count};
    }
    if (name == "wait") {
        if (!p.Expect(2, "wait SECONDS")) {
            return std::nullopt;
        }
        std::optional<double> seconds = p.Number(1);
        if (!seconds) {
            return std::nullopt;
        }
        if (*seconds < 0) {
            p.Fail(fmt::format("cannot wait {} seconds", p.Word(1)));
            return std::nullopt;
        }
        if (*seconds > Script::MaxWaitSeconds) {
            p.Fail(fmt::format("cannot wait {} seconds (at most {}, an hour)", p.Word(1),
                               Script::MaxWaitSeconds));
            return std::nullopt;
        }
        return WaitCommand{*seconds};
    }
    if (name == "screenshot") {
        std::string_view path = p.Rest();
        if (path.empty()) {
            p.Fail("expected \"screenshot PATH\"");
            return std::nullopt;
        }
        // Scripts come from outside (a shared recording, a bug report); they may name a picture
        // to write but never a place outside the run's own output folder.
        if (!DataPaths::IsSafeRelativePath(path)) {
            p.Fail(fmt::format("the screenshot path \"{}\" must be relative and without \"..\"", path));
            return std::nullopt;
        }
        return ScreenshotCommand{std::string(path)};
    }
    if (name == "quit") {
        if (!p.Expect(1, "quit")) {
            return std::nullopt;
        }
        return QuitCommand{};
    }
    p.Fail(fmt::format("unknown command \"{}\"", name));
    return std::nullopt;
}

} // namespace

// All or nothing: the first bad line ends parsing, and the result then holds an error and no
// commands. Empty text succeeds with no commands.
ScriptParseResult Script::Parse(std::string_view text) {
    ScriptParseResult result;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        std::string_view line =
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // Moving past size() ends the loop after a last line without a newline. For "tap 1
        // 2\nquit" (12 characters) `at` goes 0, 8, 13. A final newline leaves `at` equal to
        // size(), which gives one more empty line, skipped below.
        at = end == std::string_view::npos ? text.size() + 1 : end + 1;
        // Counted before any skipping, so blank and comment lines keep the reported number equal
        // to the line's place in the text, starting at 1.
        ++lineNumber;
        if (std::size_t comment = line.find('#'); comment != std::string_view::npos) {
            line = line.substr(0, comment);
        }
        if (Trim(line).empty()) {
            continue;
        }
        LineParser parser(line);
        std::optional<ScriptCommand> command = ParseLine(parser);
        if (!command) {
            // Drops what earlier lines produced, so that a caller cannot run the first half of a
            // faulty script.
            result.commands.clear();
            result.lines.clear();
            result.error = fmt::format("line {}: {}", lineNumber, parser.Error());
            Log::Error("[Script] {}", result.error);
            return result;
        }
        result.commands.push_back(std::move(*command));
        // Kept in step with `commands`: lines[i] is the source line of commands[i].
        result.lines.push_back(lineNumber);
    }
    return result;
}

// std::visit needs an overload for each type ScriptCommand can hold, so a new command type does
// not compile until Writer handles it. Keep the words and argument order in line with ParseLine.
std::string Script::Format(const ScriptCommand& command) {
    struct Writer {
        std::string operator()(const PointerDownCommand& c) const {
            // "{}" writes a double in the shortest form that reads back as the same value, so
            // coordinates survive writing and parsing.
            return fmt::format("down {} {} {}{}", c.pointerId, c.x, c.y, ButtonSuffix(c.button));
        }
        std::string operator()(const PointerMoveCommand& c) const {
            return fmt::format("move {} {} {}{}", c.pointerId, c.x, c.y, ButtonSuffix(c.button));
        }
        std::string operator()(const PointerUpCommand& c) const {
            return fmt::format("up {} {} {}{}", c.pointerId, c.x, c.y, ButtonSuffix(c.button));
        }
        std::string operator()(const TapCommand& c) const { return fmt::format("tap {} {}", c.x, c.y); }
        std::string operator()(const PressCommand& c) const { return "press " + c.name; }
        std::string operator()(const AwaitCommand& c) const {
            return fmt::format("await {} {}", c.seconds, c.name);
        }
        std::string operator()(const WheelCommand& c) const {
            return fmt::format("wheel {} {} {}", c.x, c.y, c.amount);
        }
        std::string operator()(const BackKeyCommand&) const { return "key back"; }
        std::string operator()(const TypeCommand& c) const { return "type " + c.text; }
        std::string operator()(const EraseKeyCommand&) const { return "key erase"; }
        std::string operator()(const DebugKeyCommand&) const { return "key debug"; }
        std::string operator()(const FramesCommand& c) const { return fmt::format("frames {}", c.count); }
        std::string operator()(const WaitCommand& c) const { return fmt::format("wait {}", c.seconds); }
        std::string operator()(const ScreenshotCommand& c) const { return "screenshot " + c.path; }
        std::string operator()(const QuitCommand&) const { return "quit"; }
    };
    return std::visit(Writer{}, command);
}

// Each command ends with a newline, the last one too; an empty list gives an empty string.
std::string Script::Format(const std::vector<ScriptCommand>& commands) {
    std::string text;
    for (const ScriptCommand& command : commands) {
        text += Format(command);
        text += '\n';
    }
    return text;
}

} // namespace Tovan
