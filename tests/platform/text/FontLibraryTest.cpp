// Tests of finding fonts by family and style, the icon font and the fallback.
#include "platform/text/FontLibrary.h"

#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan {
namespace {

// Serves both as a file to look for and as a font name, because Resolve and GetFont accept a path
// where a family name could stand. The tests that use it need the DejaVu fonts installed at this
// place.
constexpr const char* DejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Compares by file name alone, so the lookups hold wherever Fontconfig finds the fonts. An empty
// optional becomes "(none)", which makes a failed lookup show up as a readable mismatch instead of
// a read through an empty optional.
std::string FileName(const std::optional<FontSource>& source) {
    return source ? std::filesystem::path(source->file).filename().string() : std::string("(none)");
}

TEST(FontLibrary, FindsInstalledFontsByFamilyAndStyle) {
    FontLibrary library;
    ASSERT_TRUE(library.IsReady());
    struct Case {
        const char* name;
        const char* file;
    };
    // The names differ in spacing and case ("dejavusans"), in how the style follows the colon
    // ("bold" or "style=Italic"), and in being a path instead of a name. All of them must lead to
    // the exact file, not just to some font.
    const std::vector<Case> cases = {
        {"DejaVu Sans", "DejaVuSans.ttf"},
        {"dejavusans", "DejaVuSans.ttf"},
        {"DejaVu Sans:bold", "DejaVuSans-Bold.ttf"},
        {"DejaVu Sans Mono", "DejaVuSansMono.ttf"},
        {"DejaVu Serif:style=Italic", "DejaVuSerif-Italic.ttf"},
        {DejaVuSansFile, "DejaVuSans.ttf"},
    };
    LogCapture capture;
    for (const Case& c : cases) {
        EXPECT_EQ(FileName(library.Resolve(c.name)), c.file) << c.name;
    }
    // A found font must log nothing. The capture starts after the library is built, so only
    // messages from the lookups count here.
    EXPECT_TRUE(capture.Messages().empty());
}

TEST(FontLibrary, TheIconFontIsFoundAndHasItsIcons) {
    FontLibrary library;
    Font* font = library.GetFont("FontAwesome", 32);
    ASSERT_NE(font, nullptr);
    // A non-null pointer is not enough, because an unknown name also gives a font, namely the
    // default one. The family name tells the two apart.
    EXPECT_EQ(font->Family(), "FontAwesome");
    // U+F004 is the heart icon.
    EXPECT_TRUE(font->GetGlyph(0xF004).HasInk());
}

TEST(FontLibrary, AMissingFamilyFallsBackToTheDefaultAndIsReportedOnce) {
    FontLibrary library;
    LogCapture capture;
    std::optional<FontSource> source = library.Resolve("No Such Family Qwx");
    ASSERT_TRUE(source.has_value());
    // An unknown family still yields a source, equal to the default one, so a caller gets text to
    // draw and learns of the problem from the log alone.
    EXPECT_EQ(source, library.DefaultSource());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[FontLibrary]"));
    EXPECT_TRUE(capture.ContainsText("No Such Family Qwx"));

    // Drops the warning from Resolve, so the last check sees only what GetFont logs for a name
    // that was already reported.
    capture.Clear();
    Font* font = library.GetFont("No Such Family Qwx", 20);
    ASSERT_NE(font, nullptr);
    // The empty name stands for the default font. Getting the same pointer shows that the unknown
    // name shares the cached default instead of loading a second copy.
    EXPECT_EQ(font, library.GetFont("", 20));
    EXPECT_FALSE(font->Family().empty());
    EXPECT_TRUE(capture.Messages().empty());
}

TEST(FontLibrary, AMissingOrBrokenFileFallsBackToTheDefault) {
    FontLibrary library;
    Testing::TempFolder folder("font");
    // This file exists, so its failure comes when the font is opened, unlike the path below, which
    // fails in Resolve. The first is logged as an error from "[Font]", the second as a warning.
    const std::filesystem::path broken = folder.Put("broken-font.ttf", "this is not a font");
    LogCapture capture;

    EXPECT_EQ(library.Resolve("/no/such/dir/font.ttf"), library.DefaultSource());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "/no/such/dir/font.ttf"));

    Font* font = library.GetFont(broken.string(), 18);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->File(), library.DefaultSource()->file);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Font]"));
    // The stand-in is remembered, so the broken file is not reopened (and re-reported) every frame.
    capture.Clear();
    EXPECT_EQ(library.GetFont(broken.string(), 18), font);
    EXPECT_TRUE(capture.Messages().empty());
    // Removed only after the second request, so that request could still have opened the file and
    // logged the error again.
    std::filesystem::remove(broken);
}

TEST(FontLibrary, CachesOneFontPerFaceAndPixelSize) {
    FontLibrary library;
    Font* small = library.GetFont("DejaVu Sans", 12);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(library.GetFont("DejaVu Sans", 12), small);
    // Two names for the same file share the loaded face.
    EXPECT_EQ(library.GetFont(DejaVuSansFile, 12), small);
    Font* large = library.GetFont("DejaVu Sans", 40);
    ASSERT_NE(large, nullptr);
    EXPECT_NE(large, small);
    EXPECT_EQ(large->PixelSize(), 40);
    // Three requests at 12 pixels and one at 40 leave two fonts, since the size is part of what
    // tells cached fonts apart and the name used is not.
    EXPECT_EQ(library.LoadedFontCount(), 2);
}

TEST(FontLibrary, ClampsPixelSizesWithAWarning) {
    FontLibrary library;
    LogCapture capture;
    Font* font = library.GetFont("DejaVu Sans", 0);
    ASSERT_NE(font, nullptr);
    // A size of 0 is raised to 1 and reported, so the caller still receives a usable font and not
    // null.
    EXPECT_EQ(font->PixelSize(), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[FontLibrary]"));
}

TEST(FontLibrary, FallbackFilesServeWhenFontconfigLacksTheDefault) {
    FontLibrarySettings settings;
    settings.useFontconfig = false;
    // The fallback files are tried in order. The first does not exist, so the second becomes the
    // default source.
    settings.fallbackFiles = {"/no/such/font.ttf", DejaVuSansFile};
    FontLibrary library(settings);
    EXPECT_EQ(library.DefaultSource(), (FontSource{DejaVuSansFile, 0}));
    // Names cannot be looked up, but they still give text.
    LogCapture capture;
    // The bold style is asked for, yet the regular file comes back: without Fontconfig and without
    // an entry in fontFiles the name cannot be matched, and the default takes its place with a
    // warning.
    Font* font = library.GetFont("DejaVu Sans:bold", 16);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->File(), DejaVuSansFile);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[FontLibrary]"));
}

TEST(FontLibrary, WithoutFontconfigNamesAreFoundThroughTheFontFiles) {
    Testing::TempFolder first("fonts-first");
    Testing::TempFolder second("fonts-second");
    const std::string boldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    const std::string monoFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    // Both folders get a "Bold.ttf", but only the one in the first folder is really bold; the
    // second is a copy of the regular face. Taking the folders in the wrong order would therefore
    // give a different path and a different style.
    std::filesystem::copy_file(boldFile, first.path / "Bold.ttf");
    std::filesystem::copy_file(DejaVuSansFile, second.path / "Bold.ttf");
    std::filesystem::copy_file(monoFile, second.path / "Mono.ttf");
    FontLibrarySettings settings;
    settings.useFontconfig = false;
    settings.fallbackFiles = {DejaVuSansFile};
    // A name's files are tried in order, each in every folder in order.
    settings.fontFiles = {
        {"Test Sans:bold", "Missing.ttf"}, {"Test Sans:bold", "Bold.ttf"}, {"Test Mono", "Mono.ttf"}};
    // The leading folder does not exist and must be passed over without a message. "Missing.ttf"
    // is in none of the folders, so "Test Sans:bold" has to move on to its second entry, while
    // "Mono.ttf" is found only in the last folder.
    settings.fontFolders = {"/no/such/folder", first.path.string(), second.path.string()};
    FontLibrary library(settings);
    LogCapture capture;

    struct Case {
        const char* name;
        std::filesystem::path file;
    };
    const Case cases[] = {
        {"Test Sans:bold", first.path / "Bold.ttf"},
        {"testsans:BOLD", first.path / "Bold.ttf"},
        {"Test Mono", second.path / "Mono.ttf"},
    };
    for (const Case& test : cases) {
        // "testsans:BOLD" has to match the entry "Test Sans:bold", so names from the settings are
        // compared without regard to spaces and case, as installed families are.
        EXPECT_EQ(library.Resolve(test.name), (FontSource{test.file.string(), 0})) << test.name;
    }
    EXPECT_TRUE(capture.Messages().empty());
    Font* bold = library.GetFont("Test Sans:bold", 20);
    ASSERT_NE(bold, nullptr);
    // The style is read from the loaded font, which confirms that the real bold file was opened
    // and not its namesake in the second folder.
    EXPECT_EQ(bold->Style(), "Bold");

    // A name without a file is the default font, reported once.
    EXPECT_EQ(library.Resolve("Test Serif"), (FontSource{DejaVuSansFile, 0}));
    EXPECT_TRUE(capture.ContainsText("Test Serif"));
    capture.Clear();
    EXPECT_EQ(library.Resolve("Test Serif"), (FontSource{DejaVuSansFile, 0}));
    EXPECT_TRUE(capture.Messages().empty());
}

TEST(FontLibrary, NoFontAtAllGivesNullWithAnError) {
    FontLibrarySettings settings;
    settings.useFontconfig = false;
    // With Fontconfig off and the sole fallback file absent, there is no default left to stand in.
    // This is the case in which GetFont returns null, so callers have to check for it.
    settings.fallbackFiles = {"/no/such/font.ttf"};
    FontLibrary library(settings);
    // Created after the library, so the error checked below must come from the GetFont call and
    // not from the constructor.
    LogCapture capture;
    EXPECT_EQ(library.GetFont("No Such Family Qwx", 12), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[FontLibrary]"));
}

} // namespace
} // namespace Tovan
