// The game without fontconfig: each of its fonts is found by file, the same file fontconfig picks;
// the icon glyphs and text are drawn from them; and the home screen comes out the same, pixel for
// pixel, either way.
#include "app/GameFonts.h"

#include "app/GameLook.h"
#include "app/GameScene.h"
#include "platform/core/Log.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"
#include "tests/platform/HeadlessRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Tovan::Hueset {
namespace {

// The same assets as the one-argument call in the tests below, but with fontconfig turned off, so
// fonts can only be found by file.
FontLibrarySettings ByFile() {
    return GameFonts::Settings(HUESET_SOURCE_ASSETS, false);
}

TEST(GameFonts, WithoutFontconfigEveryFontIsTheFileFontconfigPicks) {
    FontLibrary fontconfig(GameFonts::Settings(HUESET_SOURCE_ASSETS));
    FontLibrary byFile(ByFile());
    // Starts after both libraries exist, so the check at the end covers only what resolving the
    // names logs: even a warning about a font that was found fails the test.
    LogCapture capture;
    for (const char* name :
         {GameLook::kFont, GameLook::kBoldFont, GameLook::kMonoFont, GameLook::kIconFont, ""}) {
        const std::optional<FontSource> expected = fontconfig.Resolve(name);
        const std::optional<FontSource> found = byFile.Resolve(name);
        // Both optionals are dereferenced below, so a name that either library can't resolve has
        // to end the test here.
        ASSERT_TRUE(expected && found) << '"' << name << '"';
        // The two libraries may spell one path differently, through links or relative parts, so
        // both are made canonical before they are compared.
        EXPECT_EQ(std::filesystem::canonical(found->file), std::filesystem::canonical(expected->file))
            << '"' << name << '"';
        // A font file can hold several faces, so the same file alone doesn't prove the same font.
        EXPECT_EQ(found->faceIndex, expected->faceIndex) << '"' << name << '"';
    }
    EXPECT_TRUE(capture.Messages().empty());
}

TEST(GameFonts, WithoutFontconfigTheIconGlyphsAndTextAreDrawn) {
    FontLibrary library(ByFile());
    TextLayout layout(library);
    LogCapture capture;
    Font* icons = library.GetFont(GameLook::kIconFont, 48);
    ASSERT_NE(icons, nullptr);
    // Guards against a fallback: a substituted text font would also give a non-null pointer.
    EXPECT_EQ(icons->Family(), "FontAwesome");
    for (const char* glyph : {GameLook::kBackGlyph,        GameLook::kCloseGlyph,       GameLook::kCheckGlyph,
                              GameLook::kLockGlyph,        GameLook::kPencilGlyph,      GameLook::kBrushGlyph,
                              GameLook::kCategoriesGlyph,  GameLook::kPictureGlyph,     GameLook::kGearGlyph,
                              GameLook::kMusicGlyph,       GameLook::kSoundGlyph,       GameLook::kAdsGlyph,
                              GameLook::kGiftGlyph,        GameLook::kBombGlyph,        GameLook::kWandGlyph,
                              GameLook::kExclamationGlyph, GameLook::kWarningGlyph,     GameLook::kStarGlyph,
                              GameLook::kFolderGlyph,      GameLook::kUpGlyph,          GameLook::kHomeGlyph,
                              GameLook::kHeartGlyph,       GameLook::kBrokenImageGlyph, GameLook::kShareGlyph,
                              GameLook::kDownloadGlyph,    GameLook::kReplayGlyph,      GameLook::kPrintGlyph,
                              GameLook::kCameraGlyph}) {
        // Each glyph constant is UTF-8 text, so its first code point is decoded before the font is
        // asked for it.
        EXPECT_TRUE(icons->GetGlyph(Utf8::DecodeAt(glyph, 0).codepoint).HasInk()) << glyph;
        TextSettings settings;
        settings.font = GameLook::kIconFont;
        settings.fontSize = 48;
        settings.size = {100, 100};
        // One quad means the string is laid out as a single icon, with nothing else drawn beside
        // it.
        EXPECT_EQ(layout.Layout(glyph, settings).QuadCount(), 1u) << glyph;
    }
    for (const char* font : {GameLook::kFont, GameLook::kBoldFont, GameLook::kMonoFont}) {
        TextSettings settings;
        settings.font = font;
        settings.fontSize = 32;
        settings.size = {1000, 100};
        const TextMesh mesh = layout.Layout("Colour 12", settings);
        // "Colour 12" has nine characters, but the space draws nothing: 6 letters and 2 digits
        // make 8 quads.
        EXPECT_EQ(mesh.QuadCount(), 8u) << font;
        EXPECT_GT(mesh.bounds.Width(), 0) << font;
    }
    EXPECT_TRUE(capture.Messages().empty());
}

// The home screen over the built-in pictures, with the given fonts.
TexturePtr HomeScreen(const std::string& name, FontLibrarySettings fonts) {
    Testing::HeadlessRun run{name, 540, 960};
    auto library = std::make_unique<FontLibrary>(std::move(fonts));
    // Taken before the move below empties the unique_ptr, so the scene's service can be compared
    // with it.
    const FontLibrary* given = library.get();
    std::unique_ptr<Application> app = run.Open("frames 3\nscreenshot home.png\nquit\n", std::move(library));
    // ASSERT macros can't be used in a function that returns a value, so the failure is added by
    // hand and the caller's ASSERT_TRUE stops on the null.
    if (!app) {
        ADD_FAILURE() << "the headless window could not open";
        return nullptr;
    }
    // The game's own fonts are the scene's, as the game starts with them.
    EXPECT_EQ(app->GetScene().Service<FontLibrary>(), given);
    // The scene has to be built before Run, which plays the script and takes the shot.
    GameScene::Build(app->GetScene(), {});
    EXPECT_EQ(app->Run(), 0);
    return run.Screenshot("home.png");
}

TEST(GameFonts, TheHomeScreenLooksTheSameWithoutFontconfig) {
    TexturePtr withFontconfig = HomeScreen("fonts-fontconfig", GameFonts::Settings(HUESET_SOURCE_ASSETS));
    TexturePtr byFile = HomeScreen("fonts-by-file", ByFile());
    ASSERT_TRUE(withFontconfig && byFile);
    ASSERT_EQ(byFile->Width(), withFontconfig->Width());
    ASSERT_EQ(byFile->Height(), withFontconfig->Height());
    // Compared exactly, with no colour tolerance, since the same font files should give the same
    // glyphs.
    EXPECT_TRUE(byFile->Pixels32() == withFontconfig->Pixels32());
}

} // namespace
} // namespace Tovan::Hueset
