// Parsing input scripts line by line, the errors that name the faulty line, and writing commands
// back as text that parses to the same commands.
#include "platform/headless/Script.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

// Feeds literal scripts to Script::Parse and literal commands to Script::Format and compares the
// whole result, so a change in the grammar or in the wording of an error shows up as a mismatch.
// Single accepted lines come first, then a script of several lines with the line number of each
// command, then rejected texts with their exact message. Last, a list of commands goes through
// Format and back through Parse. The tests share no state; each one parses its own text.
TEST(Script, ParsesEveryCommand) {
    struct Case {
        const char* line;
        ScriptCommand expected;
    };
    // The rows pin down the looser corners of the grammar. Tabs and repeated blanks separate
    // words, a trailing \r is dropped, and # starts a comment. Names, typed text and screenshot
    // paths keep their inner spaces but lose the blanks around them, so "type  red apple   # a
    // search" gives "red apple". MaxFrames and MaxWaitSeconds are themselves accepted, so both
    // limits are inclusive.
    const Case cases[] = {
        {"down 0 10 20", PointerDownCommand{0, 10, 20}},
        {"move 3 1.5 -2", PointerMoveCommand{3, 1.5, -2}},
        {"up 1 0 0", PointerUpCommand{1, 0, 0}},
        {"down 0 10 20 right", PointerDownCommand{0, 10, 20, PointerButton::Right}},
        {"move 0 11 21 middle", PointerMoveCommand{0, 11, 21, PointerButton::Middle}},
        {"up 0 11 21 left", PointerUpCommand{0, 11, 21, PointerButton::Left}},
        {"tap 100.25 7", TapCommand{100.25, 7}},
        {"press play_button", PressCommand{"play_button"}},
        {"press  home/tab bar/Library   # by its path", PressCommand{"home/tab bar/Library"}},
        {"\tpress\tok\r", PressCommand{"ok"}},
        {"await 10 house_banner", AwaitCommand{10, "house_banner"}},
        {"await 2.5  panel/ok button  # once it has come", AwaitCommand{2.5, "panel/ok button"}},
        {"wheel 5 6 -1.5", WheelCommand{5, 6, -1.5}},
        {"key back", BackKeyCommand{}},
        {"key debug", DebugKeyCommand{}},
        {"key erase", EraseKeyCommand{}},
        {"type cat", TypeCommand{"cat"}},
        {"type  red apple   # a search", TypeCommand{"red apple"}},
        {"frames 0", FramesCommand{0}},
        {"frames 12", FramesCommand{12}},
        {"wait 0.5", WaitCommand{0.5}},
        {"wait 0", WaitCommand{0}},
        {"wait 2", WaitCommand{2}},
        {"frames 5184000", FramesCommand{Script::MaxFrames}},
        {"wait 3600", WaitCommand{Script::MaxWaitSeconds}},
        {"screenshot home.png", ScreenshotCommand{"home.png"}},
        {"screenshot shots/home screen.png  ", ScreenshotCommand{"shots/home screen.png"}},
        {"screenshot shot.png # after the tap", ScreenshotCommand{"shot.png"}},
        {"quit", QuitCommand{}},
        {"   tap 1 2   # a comment", TapCommand{1, 2}},
        {"\ttap\t1\t2\r", TapCommand{1, 2}},
        {"tap 1e2 .5", TapCommand{100, 0.5}},
    };
    for (const Case& c : cases) {
        ScriptParseResult result = Script::Parse(c.line);
        ASSERT_TRUE(result) << c.line << ": " << result.error;
        // Has to stop the test on a mismatch, since the next line reads commands[0], which an
        // empty list does not have.
        ASSERT_EQ(result.commands.size(), 1u) << c.line;
        EXPECT_EQ(result.commands[0], c.expected) << c.line;
    }
}

TEST(Script, SkipsCommentsAndBlankLinesKeepingOrder) {
    ScriptParseResult result = Script::Parse("# open the first picture\n"
                                             "\n"
                                             "tap 360 640\r\n"
                                             "   \t\n"
                                             "wait 1 # let the layout settle\n"
                                             "#quit\n"
                                             "screenshot game.png\n"
                                             "quit");
    ASSERT_TRUE(result) << result.error;
    const std::vector<ScriptCommand> expected = {TapCommand{360, 640}, WaitCommand{1},
                                                 ScreenshotCommand{"game.png"}, QuitCommand{}};
    EXPECT_EQ(result.commands, expected);
    // Runs parallel to commands: the fourth command, quit, belongs to the fourth number, 8.
    EXPECT_EQ(result.lines, (std::vector<int>{3, 5, 7, 8})) << "the line each command came from";
    // Having nothing to run is no error: the empty text gives no commands, and a text of comments
    // alone still counts as parsed.
    EXPECT_TRUE(Script::Parse("").commands.empty());
    EXPECT_TRUE(Script::Parse("\n\n# only comments\n"));
}

TEST(Script, MalformedLinesAreErrorsNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Messages are compared in full, so rewording one in the parser means changing it here too.
    // Two limits are easy to mix up: "frames 99999999999" is too large to be read as a whole
    // number and gets that message, while 5184001 is read and then refused for exceeding 24 x 60 x
    // 60 x 60 = 5184000. Zero also differs between commands: "wait 0" is valid, "await 0 ok" is
    // not.
    const Case cases[] = {
        {"tap 1 2\njump 3", "line 2: unknown command \"jump\""},
        {"Tap 1 2", "line 1: unknown command \"Tap\""},
        {"\n\n# comment\ntap 1", "line 4: expected \"tap X Y\""},
        {"tap 1 2 3", "line 1: expected \"tap X Y\""},
        {"tap 1,5 2", "line 1: \"1,5\" is not a number"},
        {"tap 1 nan", "line 1: \"nan\" is not a number"},
        {"tap inf 1", "line 1: \"inf\" is not a number"},
        {"tap 1e400 1", "line 1: \"1e400\" is not a number"},
        {"tap +1 1", "line 1: \"+1\" is not a number"},
        {"down 0 1", "line 1: expected \"down ID X Y [BUTTON]\""},
        {"move", "line 1: expected \"move ID X Y [BUTTON]\""},
        {"up 0 1 2 3 4", "line 1: expected \"up ID X Y [BUTTON]\""},
        {"up 0 1 2 3", "line 1: button \"3\" is not left, right or middle"},
        {"down 0 1 2 Right", "line 1: button \"Right\" is not left, right or middle"},
        {"down -1 2 3", "line 1: pointer id \"-1\" is not a whole number of at least 0"},
        {"down 0.5 2 3", "line 1: pointer id \"0.5\" is not a whole number of at least 0"},
        {"down 0 x 3", "line 1: \"x\" is not a number"},
        {"wheel 1 2", "line 1: expected \"wheel X Y AMOUNT\""},
        {"key", "line 1: expected \"key back|debug|erase\""},
        {"key home", "line 1: unknown key \"home\" (the known keys are \"back\", \"debug\" and \"erase\")"},
        {"type", "line 1: expected \"type TEXT\""},
        {"frames", "line 1: expected \"frames N\""},
        {"frames 1.5", "line 1: frame count \"1.5\" is not a whole number of at least 0"},
        {"frames -1", "line 1: frame count \"-1\" is not a whole number of at least 0"},
        {"frames 99999999999", "line 1: frame count \"99999999999\" is not a whole number of at least 0"},
        {"wait -1", "line 1: cannot wait -1 seconds"},
        {"frames 5184001",
         "line 1: cannot let 5184001 frames pass (at most 5184000, a day at 60 frames a second)"},
        {"tap 1 2\nframes 2147483647",
         "line 2: cannot let 2147483647 frames pass (at most 5184000, a day at 60 "
         "frames a second)"},
        {"wait 3600.5", "line 1: cannot wait 3600.5 seconds (at most 3600, an hour)"},
        {"frames 1\n\nwait 1e300", "line 3: cannot wait 1e300 seconds (at most 3600, an hour)"},
        {"wait soon", "line 1: \"soon\" is not a number"},
        {"screenshot", "line 1: expected \"screenshot PATH\""},
        {"screenshot # nothing", "line 1: expected \"screenshot PATH\""},
        {"screenshot /etc/hueset.png",
         "line 1: the screenshot path \"/etc/hueset.png\" must be relative and without \"..\""},
        {"screenshot ../up.png",
         "line 1: the screenshot path \"../up.png\" must be relative and without \"..\""},
        {"quit now", "line 1: expected \"quit\""},
        {"press", "line 1: expected \"press NAME\""},
        {"await 10", "line 1: expected \"await SECONDS NAME\""},
        {"await ok 10", "line 1: \"ok\" is not a number"},
        {"await 0 ok", "line 1: cannot await for 0 seconds (more than 0, at most 3600)"},
        {"await 3601 ok", "line 1: cannot await for 3601 seconds (more than 0, at most 3600)"},
        {"press   # which?", "line 1: expected \"press NAME\""},
        {"press panel//ok", "line 1: the name \"panel//ok\" has an empty part between its slashes"},
        {"press /ok", "line 1: the name \"/ok\" has an empty part between its slashes"},
        {"tap 1 2\npress panel/", "line 2: the name \"panel/\" has an empty part between its slashes"},
        {"tap 1 2\r\nframes 1\r\nwheel 1 2 x\r\n", "line 3: \"x\" is not a number"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, in place before the parse, so that the error looked for
        // below comes from this text and not from an earlier row.
        LogCapture capture;
        ScriptParseResult result = Script::Parse(c.text);
        EXPECT_FALSE(result) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
        EXPECT_TRUE(result.commands.empty()) << c.text;
        EXPECT_TRUE(result.lines.empty()) << c.text;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, std::string("[Script] ") + c.error)) << c.text;
    }
}

TEST(Script, FormattedCommandsParseBackExactly) {
    // Chosen to strain the writing of numbers: 0.1 and 123.456 have no exact binary form, 1e-7 and
    // 1e6 invite exponent notation, and the negative values need their sign. MaxFrames lies on the
    // limit Parse still accepts, and several names hold spaces that must survive the trip.
    const std::vector<ScriptCommand> commands = {
        PointerDownCommand{0, 0.1, 1279.9},
        PointerMoveCommand{2, 123.456, 1e-7},
        PointerUpCommand{7, -0.5, 1e6},
        PointerDownCommand{0, 5, 6, PointerButton::Right},
        PointerMoveCommand{0, 7, 8, PointerButton::Middle},
        TapCommand{360, 640},
        PressCommand{"home/tab bar/Library"},
        AwaitCommand{0.25, "ads canvas/house_banner"},
        WheelCommand{1, 2, -0.125},
        BackKeyCommand{},
        TypeCommand{"sun flower"},
        EraseKeyCommand{},
        FramesCommand{0},
        FramesCommand{Script::MaxFrames},
        WaitCommand{0.0166666},
        ScreenshotCommand{"shots/a b.png"},
        QuitCommand{},
    };
    // The list form has to put each command on a line of its own, because Parse takes one command
    // from a line. The checks that follow use the form for a single command.
    std::string text = Script::Format(commands);
    EXPECT_EQ(Script::Format(TapCommand{360, 640}), "tap 360 640");
    EXPECT_EQ(Script::Format(PointerDownCommand{0, 1, 2}), "down 0 1 2") << "the left button goes unsaid";
    EXPECT_EQ(Script::Format(PointerUpCommand{0, 1, 2, PointerButton::Right}), "up 0 1 2 right");
    EXPECT_EQ(Script::Format(WheelCommand{1, 2, -0.125}), "wheel 1 2 -0.125");
    ScriptParseResult result = Script::Parse(text);
    ASSERT_TRUE(result) << result.error << "\n" << text;
    // No tolerance is given for the coordinates, so Format must write enough digits to get the
    // same value back; shortening 0.0166666 to 0.017 would fail here.
    EXPECT_EQ(result.commands, commands);
}

} // namespace
} // namespace Tovan
