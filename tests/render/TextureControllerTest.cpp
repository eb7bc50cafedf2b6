// Picture textures texel by texel for a fixture with blank, untouched, correct and wrong cells,
// and the thumbnail cache's least-recently-used eviction.
#include "render/TextureController.h"

#include "platform/core/Log.h"
#include "tests/support/PictureFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Tovan::Hueset {
namespace {

// 3 x 2 cells. Row 0 (bottom): 0, 1, blank. Row 1: 1, 0, 0. Colour 2 (black) has no cells.
const std::string FixtureFile = Tovan::Testing::PictureFixture("three_by_two_three_colours_one_blank.csv");
// The palette of the fixture, in its order. C0 has a luma of 0.299 * 0.2 + 0.587 * 0.4 + 0.114 *
// 0.6 = 0.363, the figure the grey test below checks.
const Color C0(0.2f, 0.4f, 0.6f, 1);
const Color C1(1, 1, 1, 1);
const Color C2(0, 0, 0, 1);
const Color Clear = Color::Clear();

// Row 0 is the bottom row, as in the picture grid.
using Texels = std::vector<std::vector<Color>>;

// Returns void because the fatal ASSERT macros need it. A fatal failure leaves only this helper,
// so the calling test goes on with its next line.
void ExpectTexels(const TexturePtr& texture, const Texels& expected) {
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->Height(), static_cast<int>(expected.size()));
    EXPECT_EQ(texture->Filter(), FilterMode::Point);
    // The pending region has to span the full width, with maxX as an exclusive bound. A texture
    // whose texels were set but not marked for upload would hold the right pixels here and still
    // fail.
    const PixelRegion& upload = texture->PendingUpload();
    EXPECT_EQ(upload.maxX - upload.minX, texture->Width()) << "uploaded after the last texel";
    for (int y = 0; y < texture->Height(); ++y) {
        // Checked for each row before it is indexed, so a row of the wrong length stops the
        // comparison instead of being read past its end.
        ASSERT_EQ(texture->Width(), static_cast<int>(expected[y].size()));
        for (int x = 0; x < texture->Width(); ++x) {
            // Compared as 8-bit channels, since the texture holds Color32 values and the expected
            // floats have to go through the same rounding.
            EXPECT_EQ(texture->GetPixel32(x, y), expected[y][x].ToColor32())
                << texture->Name() << " texel (" << x << ", " << y << ")";
        }
    }
}

// Works out the expected grey independently of the controller. Alpha 1 gives the plain luma and
// alpha 0 gives white; C0 at 0.8 gives 0.363 + 0.2 * 0.637, about 0.49.
float Grey(const Color& c, float alpha) {
    float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return luma + (1 - alpha) * (1 - luma);
}

Color GreyOf(const Color& c, float alpha) {
    float g = Grey(c, alpha);
    return {g, g, g, 1};
}

// The mean of a painted colour and the cell's own lightened grey, as the thumbnail shows a wrong cell.
Color WrongOver(const Color& painted, const Color& own, float alpha) {
    // White stays 1 at any alpha, so colour 0 painted on a cell of colour 1 gives (0.2 + 1) / 2,
    // (0.4 + 1) / 2 and (0.6 + 1) / 2, which is 0.6, 0.7, 0.8. The result is opaque, unlike the
    // wrong cells of the coloured texture.
    float g = Grey(own, alpha);
    return {(painted.r + g) / 2, (painted.g + g) / 2, (painted.b + g) / 2, 1};
}

// Shares one picture in two conditions: one as loaded, one with a correct cell, two wrong ones and
// two left untouched, so each texture can be checked against every kind of cell.
class PictureTextures : public testing::Test {
protected:
    PictureTextures() {
        // Indexed by row and then column, the reverse of GetPixel32(x, y). A value of -1 marks a
        // correct cell, and a value from 0 up is the wrong colour that was painted there.
        CellGrid& progress = played.Progress();
        progress[0][0] = -1; // correct
        progress[1][0] = 0;  // wrong: colour 0 on a cell of colour 1
        progress[1][2] = 2;  // wrong: colour 2 on a cell of colour 0
        // Only correct cells lower the count. Colour 0 has three cells and one is correct, which
        // leaves 2; colour 1 has two cells, one of them painted wrongly, and still has 2 to go;
        // colour 2 has no cells.
        played.ColorsLeft() = {2, 2, 0};
    }

    // The three alphas differ, so a texture built with the alpha meant for another one fails the
    // comparison.
    static constexpr float GrayscaleAlpha = 0.8f;
    static constexpr float SelectionAlpha = 0.3f;
    static constexpr float IncorrectAlpha = 0.6f;

    PictureInformation fresh{FixtureFile};
    PictureInformation played{FixtureFile};
    TextureController controller;
};

TEST_F(PictureTextures, GameListHasFixedPositions) {
    std::vector<TexturePtr> textures =
        controller.LoadGameTextures(played, GrayscaleAlpha, SelectionAlpha, IncorrectAlpha);
    // Three fixed entries, the mask, the grey and the coloured texture, come first, followed by
    // one overlay for each of the three palette colours, with or without cells.
    ASSERT_EQ(textures.size(), 6u);
    for (const TexturePtr& texture : textures) {
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), 3);
        EXPECT_EQ(texture->Height(), 2);
    }
    // The mask is white wherever there is a cell and clear at the blank, whatever has been
    // painted.
    ExpectTexels(textures[MaskTextureIndex],
                 {{Color::White(), Color::White(), Clear}, {Color::White(), Color::White(), Color::White()}});
    // The game's grey ignores progress; the coloured texture carries it.
    ExpectTexels(textures[GrayscaleTextureIndex],
                 {{GreyOf(C0, GrayscaleAlpha), GreyOf(C1, GrayscaleAlpha), Color(1, 1, 1, 0)},
                  {GreyOf(C1, GrayscaleAlpha), GreyOf(C0, GrayscaleAlpha), GreyOf(C0, GrayscaleAlpha)}});
    // A correct cell is opaque and a wrong one shows the painted colour at the incorrect alpha.
    // Untouched cells stay clear like the blank, which lets the grey texture below show through.
    ExpectTexels(textures[ColoredTextureIndex],
                 {{C0, Clear, Clear}, {C0.WithAlpha(IncorrectAlpha), Clear, C2.WithAlpha(IncorrectAlpha)}});
    // An overlay marks cells by the colour they should have. Cell (0, 0) is marked for colour 0
    // although it is already correct, and (0, 1) belongs to colour 1 although 0 was painted on it.
    const Color marked(0, 0, 0, SelectionAlpha);
    ExpectTexels(textures[FirstSelectionTextureIndex + 0], {{marked, Clear, Clear}, {Clear, marked, marked}});
    ExpectTexels(textures[FirstSelectionTextureIndex + 1], {{Clear, marked, Clear}, {marked, Clear, Clear}});
    ExpectTexels(textures[FirstSelectionTextureIndex + 2], {{Clear, Clear, Clear}, {Clear, Clear, Clear}});
}

TEST_F(PictureTextures, OneColoursOverlayAndTheBaseListMatchTheFullList) {
    std::vector<TexturePtr> full =
        controller.LoadGameTextures(played, GrayscaleAlpha, SelectionAlpha, IncorrectAlpha);
    std::vector<TexturePtr> base = controller.LoadBaseGameTextures(played, GrayscaleAlpha, IncorrectAlpha);
    // The base list is the full list cut off before the first overlay, so the fixed indices mean
    // the same in both.
    ASSERT_EQ(base.size(), static_cast<size_t>(FirstSelectionTextureIndex));
    for (size_t i = 0; i < base.size(); ++i) {
        EXPECT_EQ(base[i]->Pixels32(), full[i]->Pixels32()) << i;
    }
    // Only the coloured texture is painted later; the others may let their pixels go once drawn.
    EXPECT_TRUE(base[MaskTextureIndex]->DropsPixelsAfterUpload());
    EXPECT_TRUE(base[GrayscaleTextureIndex]->DropsPixelsAfterUpload());
    EXPECT_FALSE(base[ColoredTextureIndex]->DropsPixelsAfterUpload());
    // Colour 2 has no cells and still gets its (clear) overlay.
    for (int colour = 0; colour < 3; ++colour) {
        TexturePtr one = TextureController::GenerateSelectionOverlayTexture(played, colour, SelectionAlpha);
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->Pixels32(), full[FirstSelectionTextureIndex + static_cast<size_t>(colour)]->Pixels32())
            << colour;
        EXPECT_EQ(one->Filter(), FilterMode::Point);
        EXPECT_FALSE(one->PendingUpload().IsEmpty());
    }
    // Has to exist before the failing calls, as it can only hold what is logged during its
    // lifetime. Colour 3 is the first index past a palette of three, and -1 lies just below it.
    LogCapture log;
    EXPECT_EQ(TextureController::GenerateSelectionOverlayTexture(played, 3, SelectionAlpha), nullptr);
    EXPECT_EQ(TextureController::GenerateSelectionOverlayTexture(played, -1, SelectionAlpha), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "colour 3 is not in the palette"));
}

TEST_F(PictureTextures, PictureWithoutBlankCellsLeavesTheMaskEntryEmpty) {
    PictureInformation solid(Tovan::Testing::PictureFixture("two_by_one_two_colours.csv"));
    std::vector<TexturePtr> textures = controller.LoadGameTextures(solid, 1, 1, 1);
    // The two colours add two overlays to the three fixed entries. The missing mask keeps its
    // place as a null entry; dropping it would shift the other indices by one.
    ASSERT_EQ(textures.size(), 5u);
    EXPECT_EQ(textures[MaskTextureIndex], nullptr);
    EXPECT_NE(textures[GrayscaleTextureIndex], nullptr);
    ExpectTexels(textures[FirstSelectionTextureIndex + 1], {{Clear, Color(0, 0, 0, 1)}});
    EXPECT_EQ(TextureController::GenerateMask(solid), nullptr);
}

TEST_F(PictureTextures, ThumbnailShowsProgressColours) {
    const float a = TextureController::ThumbnailGrayscaleAlpha;
    // The last argument lets progress into the grey: the correct cell takes its full colour and
    // the wrong ones the mean of painted colour and own grey. The game's own grey texture leaves
    // this out.
    ExpectTexels(TextureController::GenerateGrayscaleTexture(played, a, true),
                 {{C0, GreyOf(C1, a), Color(1, 1, 1, 0)},
                  {WrongOver(C0, C1, a), GreyOf(C0, a), WrongOver(C2, C0, a)}});
}

TEST_F(PictureTextures, NeverPlayedPictureIsAllGreyAndUncoloured) {
    const float a = TextureController::ThumbnailGrayscaleAlpha;
    ExpectTexels(
        TextureController::GenerateGrayscaleTexture(fresh, a, true),
        {{GreyOf(C0, a), GreyOf(C1, a), Color(1, 1, 1, 0)}, {GreyOf(C1, a), GreyOf(C0, a), GreyOf(C0, a)}});
    ExpectTexels(TextureController::GenerateColoredTexture(fresh, IncorrectAlpha),
                 {{Clear, Clear, Clear}, {Clear, Clear, Clear}});
    // Drawing either texture must not give an unplayed picture progress of its own.
    EXPECT_FALSE(fresh.HasProgress());
}

TEST_F(PictureTextures, CompleteTextureIgnoresProgress) {
    // Wrongly painted cells show their own colour here: (0, 1) is C1 although colour 0 was painted
    // on it.
    ExpectTexels(TextureController::GenerateCompleteTexture(played), {{C0, C1, Clear}, {C1, C0, C0}});
}

TEST_F(PictureTextures, GreyIsLumaLightenedByAlpha) {
    // Black has luma 0, so half alpha lifts it to 0 + 0.5 * 1. White stays white up to the
    // rounding of the three weights, hence the tolerance on the next line.
    EXPECT_FLOAT_EQ(TextureController::GrayscaleValue(C2, 0.5f), 0.5f);
    EXPECT_NEAR(TextureController::GrayscaleValue(C1, 0.5f), 1.0f, 1e-6);
    EXPECT_NEAR(TextureController::GrayscaleValue(C0, 1.0f), 0.363f, 1e-6);
    EXPECT_FLOAT_EQ(TextureController::GrayscaleValue(C0, 0.0f), 1.0f);
    // 0.5 * 255 is 127.5, and the conversion rounds it up; cutting off the fraction would give
    // 127.
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f).ToColor32().r, 128);
}

TEST_F(PictureTextures, MalformedPictureGetsNoTextures) {
    LogCapture log;
    // The cell row 0,4 asks for colour 4 while the palette line gives a single colour. Each loader
    // has to answer with null or an empty list rather than a partly filled texture.
    PictureInformation broken("1\nbroken\nFalse,0\nTrue,5\n2,1\n0,4\n0,0,0\n");
    EXPECT_TRUE(controller.LoadGameTextures(broken, 1, 1, 1).empty());
    EXPECT_EQ(TextureController::GenerateColoredTexture(broken, 1), nullptr);
    EXPECT_TRUE(TextureController::GenerateSelectionOverlayTextures(broken, 1).empty());
    EXPECT_EQ(controller.LoadGrayscale(broken), nullptr);
    EXPECT_EQ(controller.LoadCompletedTexture(broken), nullptr);
    // A failed load leaves no entry behind, so a null texture never takes up a place in the cache.
    EXPECT_TRUE(controller.CachedIds().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[TextureController] LoadGameTextures: The picture broken"));
}

// One-cell pictures named p0, p1, ... for filling the cache.
std::vector<std::unique_ptr<PictureInformation>> ManyPictures(int count) {
    std::vector<std::unique_ptr<PictureInformation>> pictures;
    for (int i = 0; i < count; ++i) {
        // The second line is the picture's id, which the cache uses as its key.
        pictures.push_back(std::make_unique<PictureInformation>("1\np" + std::to_string(i) +
                                                                "\nFalse,0\nTrue,1\n1,1\n0\n0.5,0.5,0.5\n"));
    }
    return pictures;
}

TEST(TextureCache, FiftyFirstThumbnailEvictsTheLeastRecent) {
    TextureController controller;
    auto pictures = ManyPictures(51);
    // Held weakly so that the cache is the sole owner; expiry then proves that eviction really
    // freed the texture.
    std::weak_ptr<Texture> first = controller.LoadGrayscale(*pictures[0]);
    for (int i = 1; i < 50; ++i) {
        controller.LoadGrayscale(*pictures[i]);
    }
    // Fifty entries still fit. The limit is passed only by the fifty-first.
    EXPECT_FALSE(first.expired());
    controller.LoadGrayscale(*pictures[50]);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(controller.CachedTexture("p0"), nullptr);
    ASSERT_EQ(controller.CachedIds().size(), 50u);
    // The ids run from least to most recently used, so the front is the next to be evicted.
    EXPECT_EQ(controller.CachedIds().front(), "p1");
    EXPECT_EQ(controller.CachedIds().back(), "p50");
}

TEST(TextureCache, UsingAnEntryAgainSparesIt) {
    TextureController controller;
    auto pictures = ManyPictures(51);
    TexturePtr first = controller.LoadGrayscale(*pictures[0]);
    for (int i = 1; i < 50; ++i) {
        controller.LoadGrayscale(*pictures[i]);
    }
    // The hit moves p0 behind p49. That leaves p1 at the front, and p50 pushes it out.
    EXPECT_EQ(controller.LoadGrayscale(*pictures[0]), first);
    controller.LoadGrayscale(*pictures[50]);
    EXPECT_EQ(controller.CachedTexture("p0"), first);
    EXPECT_EQ(controller.CachedTexture("p1"), nullptr);
}

TEST(TextureCache, EvictedTextureStaysValidForWhoeverStillShowsIt) {
    TextureController controller;
    controller.SetMaxCachedTextures(1);
    auto pictures = ManyPictures(2);
    TexturePtr shown = controller.LoadGrayscale(*pictures[0]);
    controller.LoadGrayscale(*pictures[1]);
    EXPECT_EQ(controller.CachedTexture("p0"), nullptr);
    // Eviction drops the cache's own reference and does not release the texture, so an image that
    // still holds it can go on drawing.
    EXPECT_FALSE(shown->IsReleased());
    EXPECT_EQ(shown->Width(), 1);
}

TEST(TextureCache, ThumbnailIsRebuiltOnceAfterProgressChanges) {
    TextureController controller;
    PictureInformation picture(FixtureFile);
    TexturePtr before = controller.LoadGrayscale(picture);
    EXPECT_EQ(controller.LoadGrayscale(picture), before);

    picture.Progress()[0][0] = -1;
    picture.ColorsLeft()[0] -= 1;
    // The flag makes the next load rebuild a cached thumbnail. That load clears it again, so the
    // one after returns the new texture as a normal hit.
    picture.SetReloadGrayscale(true);
    TexturePtr after = controller.LoadGrayscale(picture);
    EXPECT_NE(after, before);
    EXPECT_FALSE(picture.ReloadGrayscale());
    EXPECT_EQ(after->GetPixel32(0, 0), C0.ToColor32());
    EXPECT_EQ(controller.LoadGrayscale(picture), after);
    // The rebuilt thumbnail replaces the old one under the same key instead of being added beside
    // it.
    EXPECT_EQ(controller.CachedIds(), std::vector<std::string>{"tex_fixture"});
}

TEST(TextureCache, RebuiltThumbnailKeepsItsPlaceInTheOrderOfUse) {
    // A cache of three: p0 is the least recently used when it is rebuilt, and stays so.
    TextureController controller;
    controller.SetMaxCachedTextures(3);
    auto pictures = ManyPictures(4);
    for (int i = 0; i < 3; ++i) {
        controller.LoadGrayscale(*pictures[i]);
    }
    TexturePtr stale = controller.CachedTexture("p0");
    pictures[0]->SetReloadGrayscale(true);
    // Loading takes a const picture and still clears its reload flag, so the flag can change
    // through a const reference.
    const PictureInformation& readOnly = *pictures[0];
    TexturePtr rebuilt = controller.LoadGrayscale(readOnly);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, stale);
    EXPECT_FALSE(readOnly.ReloadGrayscale());
    // Looking a texture up by id does not count as a use: p0 is still at the front in the check
    // that follows.
    EXPECT_EQ(controller.CachedTexture("p0"), rebuilt);
    EXPECT_EQ(controller.CachedIds(), (std::vector<std::string>{"p0", "p1", "p2"}));

    // So the next new picture evicts it; whoever shows it keeps a valid texture.
    controller.LoadGrayscale(*pictures[3]);
    EXPECT_EQ(controller.CachedIds(), (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_FALSE(rebuilt->IsReleased());

    // A hit, unlike a rebuild, makes a thumbnail the most recent.
    controller.LoadGrayscale(*pictures[1]);
    EXPECT_EQ(controller.CachedIds(), (std::vector<std::string>{"p2", "p3", "p1"}));
}

TEST(TextureCache, CompletedTextureHasItsOwnKey) {
    TextureController controller;
    PictureInformation picture(FixtureFile);
    TexturePtr completed = controller.LoadCompletedTexture(picture);
    TexturePtr grey = controller.LoadGrayscale(picture);
    EXPECT_NE(completed, grey);
    // The completed texture is cached under the id with "_completed" added, so both pictures of
    // one level can be cached together and age separately.
    EXPECT_EQ(controller.CachedIds(), (std::vector<std::string>{"tex_fixture_completed", "tex_fixture"}));
    EXPECT_EQ(controller.LoadCompletedTexture(picture), completed);
    EXPECT_EQ(controller.CachedIds(), (std::vector<std::string>{"tex_fixture", "tex_fixture_completed"}));
}

TEST(TextureCache, OverwritingKeepsThePlaceAndEvictsNothing) {
    TextureController controller;
    controller.SetMaxCachedTextures(2);
    auto a = std::make_shared<Texture>(1, 1);
    auto b = std::make_shared<Texture>(1, 1);
    auto replacement = std::make_shared<Texture>(1, 1);
    controller.CacheTexture("a", a);
    controller.CacheTexture("b", b);
    controller.CacheTexture("a", replacement);
    // The cache is full with two entries, yet replacing one adds nothing to the count, so b stays.
    // Because a also keeps its old place, it is the one that c pushes out below.
    EXPECT_EQ(controller.CachedIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(controller.CachedTexture("a"), replacement);
    EXPECT_FALSE(a->IsReleased());
    controller.CacheTexture("c", std::make_shared<Texture>(1, 1));
    EXPECT_EQ(controller.CachedIds(), (std::vector<std::string>{"b", "c"}));
}

} // namespace
} // namespace Tovan::Hueset
