// Draws lists through a headless SDL backend and checks the read-back pixels: projection, texture
// orientation and uploads, blending, stencil masks and the freeing of GL textures.
#include "platform/gl/GLRenderer.h"

#include "platform/core/Log.h"
#include "platform/gl/GLFramebuffer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/QuadVertices.h"

#include <cstdlib>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Tovan {
namespace {

// The backend and the lists from EmptyList share this size, so one list unit is one pixel and the
// expected coordinates can be read straight from the quads.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

using Rect = Testing::QuadBox;
using Testing::Quad;

// A box is given by two corners, not by a corner and a size: {20, 30, 60, 70} covers x 20 to 59
// and y 30 to 69.
constexpr Rect kFullScreen{0, 0, kWidth, kHeight};

DrawList EmptyList(Color clear = Color::Black()) {
    DrawList list;
    list.width = kWidth;
    list.height = kHeight;
    list.clearColor = clear;
    return list;
}

// With a null texture the quad shows its plain vertex colour. The depth is the mask level the quad
// belongs to, with 0 meaning unmasked.
void AddQuad(DrawList& list, Rect r, Color32 color, int depth = 0, Texture* texture = nullptr) {
    std::vector<Vertex> quad = Quad(r, color);
    list.AddTriangles(texture, quad.data(), static_cast<uint32_t>(quad.size()), depth);
}

// A push at depth d opens level d, quads drawn at depth d are clipped to it, and a pop with the
// same shape and depth closes it. By default the mask graphic itself stays invisible.
void AddMask(DrawList& list, DrawCommandType type, Rect r, int depth, Texture* texture = nullptr,
             float cutoff = 0.01f, bool drawColor = false, Color32 color = kWhite) {
    std::vector<Vertex> quad = Quad(r, color);
    list.AddMask(type, texture, quad.data(), static_cast<uint32_t>(quad.size()), depth, cutoff, drawColor);
}

// Pixels run left to right from the bottom row up. Point filtering keeps sampled colours exact,
// and Apply is needed because pixel writes are not sent to the GPU before it.
std::shared_ptr<Texture> MakeTexture(int width, int height, const std::vector<Color32>& pixels) {
    auto texture = std::make_shared<Texture>(width, height, FilterMode::Point);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

::testing::AssertionResult PixelNear(const Texture& image, int x, int y, Color32 expected,
                                     int tolerance = 0) {
    Color32 actual = image.GetPixel32(x, y);
    // Each channel is compared by itself, alpha included: with a tolerance of 2, an expected 128
    // accepts 126 to 130. The default of 0 asks for an exact match.
    auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    // The int casts make the channels print as numbers, since a byte-sized value would be streamed
    // as a character.
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << int(actual.r) << ", " << int(actual.g) << ", "
           << int(actual.b) << ", " << int(actual.a) << "), expected (" << int(expected.r) << ", "
           << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a) << ") within "
           << tolerance;
}

// Each test opens its own headless backend, draws through Capture and is checked for GL errors in
// TearDown. Tests that call GL directly rely on the context that the backend opened in SetUp.
class GLRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        BackendOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.headless = true;
        // Skipping in SetUp keeps the test body from running, but GoogleTest still calls TearDown,
        // which therefore has to check for the skip.
        if (!backend.Open(options)) {
            GTEST_SKIP() << "no headless OpenGL context: SDL's offscreen video driver with Mesa's EGL "
                            "(libegl-mesa0, libgl1-mesa-dri) is needed";
        }
    }

    void TearDown() override {
        // Without an open context there is nothing for glGetError to query.
        if (IsSkipped()) {
            return;
        }
        // Any GL error raised while drawing is reported by the read-back; none is expected anywhere.
        EXPECT_FALSE(logs.ContainsText("GL error"));
        // This catches errors from GL calls that a test makes itself after its last read-back.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // A failed capture is recorded and a 1x1 texture is returned, so callers can use the result
    // without a null check of their own.
    std::shared_ptr<Texture> Capture(const DrawList& list) {
        std::optional<std::shared_ptr<Texture>> image = backend.Capture(list);
        if (!image.has_value() || *image == nullptr) {
            ADD_FAILURE() << "capture failed";
            return std::make_shared<Texture>(1, 1);
        }
        return *image;
    }

    // Declared before the backend, so it is built first and destroyed last, and messages logged
    // while the backend opens or closes are captured too.
    LogCapture logs;
    SdlBackend backend;
};

TEST_F(GLRendererTest, ClearsToTheListsColour) {
    // The bytes are 0.2, 0.4 and 0.6 of 255. The tolerance of 1 below leaves room for rounding
    // between float and byte.
    std::shared_ptr<Texture> image = Capture(EmptyList(Color::FromBytes(51, 102, 153)));
    ASSERT_EQ(image->Width(), kWidth);
    ASSERT_EQ(image->Height(), kHeight);
    for (auto [x, y] :
         {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}, {80, 60}}) {
        EXPECT_TRUE(PixelNear(*image, x, y, {51, 102, 153, 255}, 1));
    }
}

TEST_F(GLRendererTest, QuadCoversExactlyItsPixelsWithTheOriginAtTheBottomLeft) {
    DrawList list = EmptyList();
    AddQuad(list, {20, 30, 60, 70}, kRed);
    std::shared_ptr<Texture> image = Capture(list);
    struct Case {
        int x, y;
        Color32 expected;
    };
    // A pixel is covered when its centre is: 59.5 lies inside the right edge at 60 and 60.5 does
    // not. A vertically flipped image would show the quad at y 50 to 89, which would turn (20, 30)
    // black.
    for (const Case& c : std::vector<Case>{{20, 30, kRed},
                                           {59, 69, kRed},
                                           {40, 50, kRed},
                                           {19, 30, kBlack},
                                           {20, 29, kBlack},
                                           {60, 69, kBlack},
                                           {59, 70, kBlack},
                                           {40, 100, kBlack}}) {
        EXPECT_TRUE(PixelNear(*image, c.x, c.y, c.expected)) << "at " << c.x << ", " << c.y;
    }
}

TEST_F(GLRendererTest, PointFilteredTextureShowsExactTexelsWithRowZeroAtTheBottom) {
    // Row 0 (red, green) is the bottom row of the texture.
    std::shared_ptr<Texture> texture = MakeTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
    DrawList list = EmptyList();
    // The quad is 100 pixels wide for two texels, so the left texel fills x 10 to 59 and the right
    // one x 60 to 109. The rows split at the same values, and 35 and 85 are the middles of the
    // halves.
    AddQuad(list, {10, 10, 110, 110}, kWhite, 0, texture.get());
    std::shared_ptr<Texture> image = Capture(list);
    EXPECT_TRUE(PixelNear(*image, 35, 35, kRed));
    EXPECT_TRUE(PixelNear(*image, 85, 35, kGreen));
    EXPECT_TRUE(PixelNear(*image, 35, 85, kBlue));
    EXPECT_TRUE(PixelNear(*image, 85, 85, kWhite));
    // Point filtering keeps the texel edge sharp right up to the quad's middle.
    EXPECT_TRUE(PixelNear(*image, 59, 35, kRed));
    EXPECT_TRUE(PixelNear(*image, 60, 35, kGreen));
}

TEST_F(GLRendererTest, FilterChangeAfterFirstDrawTakesEffect) {
    // Both rows are alike, so only horizontal filtering can change the sampled colour.
    std::shared_ptr<Texture> texture = MakeTexture(2, 2, {kRed, kGreen, kRed, kGreen});
    DrawList list = EmptyList();
    AddQuad(list, {10, 10, 110, 110}, kWhite, 0, texture.get());
    EXPECT_TRUE(PixelNear(*Capture(list), 59, 35, kRed));

    // The texture is already on the GPU and its pixels do not change, so the new filter has to be
    // applied without an upload to trigger it.
    texture->SetFilter(FilterMode::Bilinear);
    std::shared_ptr<Texture> image = Capture(list);
    // Half a pixel left of the middle, the two texels mix almost evenly.
    EXPECT_TRUE(PixelNear(*image, 59, 35, {130, 125, 0, 255}, 3));
}

TEST_F(GLRendererTest, AWriteOnceTextureDrawsFromItsGpuCopyAfterDroppingItsPixels) {
    std::shared_ptr<Texture> texture = MakeTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
    // The flag alone drops nothing. The pixels go once a draw has uploaded them, which is why it
    // can be set before the first capture.
    texture->SetDropPixelsAfterUpload(true);
    DrawList list = EmptyList();
    AddQuad(list, {10, 10, 110, 110}, kWhite, 0, texture.get());
    EXPECT_TRUE(PixelNear(*Capture(list), 85, 35, kGreen));
    EXPECT_TRUE(texture->PixelsDropped());
    EXPECT_TRUE(texture->Pixels32().empty());
    // Drawn again from the GPU copy alone.
    std::shared_ptr<Texture> again = Capture(list);
    EXPECT_TRUE(PixelNear(*again, 35, 35, kRed));
    EXPECT_TRUE(PixelNear(*again, 85, 85, kWhite));
    // Filled again whole, it is sent again and lets the new pixels go once they are up.
    texture->Fill(kBlue);
    texture->Apply();
    // Between Apply and the next draw these pixels are the only copy of the new content, so they
    // cannot be let go yet.
    EXPECT_FALSE(texture->PixelsDropped());
    EXPECT_TRUE(PixelNear(*Capture(list), 35, 35, kBlue));
    EXPECT_TRUE(texture->PixelsDropped());
}

TEST_F(GLRendererTest, APaintedTextureKeepsItsPixelsAcrossUploads) {
    std::shared_ptr<Texture> texture = MakeTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
    DrawList list = EmptyList();
    AddQuad(list, {10, 10, 110, 110}, kWhite, 0, texture.get());
    Capture(list);
    texture->SetPixel32(0, 0, kGreen);
    texture->Apply();
    EXPECT_TRUE(PixelNear(*Capture(list), 35, 35, kGreen));
    // Dropping must be asked for. A texture that is repainted pixel by pixel needs its other
    // pixels to stay readable, as the check of (1, 1) shows.
    EXPECT_FALSE(texture->PixelsDropped());
    EXPECT_EQ(texture->GetPixel32(1, 1), kWhite);
}

// The expected colour is texel times vertex colour, laid over the clear colour by the product of
// the two alphas.
struct BlendCase {
    const char* name;
    Color32 texel;
    Color32 vertexColor;
    Color clear;
    Color32 expected;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class GLRendererBlendTest : public GLRendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(GLRendererBlendTest, MultipliesTextureByVertexColourAndBlendsOverTheClearColour) {
    const BlendCase& c = GetParam();
    std::shared_ptr<Texture> texture = MakeTexture(1, 1, {c.texel});
    DrawList list = EmptyList(c.clear);
    AddQuad(list, {40, 40, 80, 80}, c.vertexColor, 0, texture.get());
    // For the case with both alphas at 128, the product is about 0.25, giving red 64 and blue 191.
    // The result's alpha stays 255 in each case: blending alpha with the colour factors would give
    // about 191 for HalfVertexAlpha. The tolerance of 2 absorbs rounding.
    EXPECT_TRUE(PixelNear(*Capture(list), 60, 60, c.expected, 2));
}

// The closing lambda turns case names into test names, so they must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GLRendererBlendTest,
    ::testing::Values(
        BlendCase{"Tint", {200, 100, 50, 255}, {255, 128, 0, 255}, Color::Black(), {200, 50, 0, 255}},
        BlendCase{"HalfVertexAlpha", kWhite, {255, 255, 255, 128}, Color::Black(), {128, 128, 128, 255}},
        BlendCase{"TextureAndVertexAlphaMultiply",
                  {255, 0, 0, 128},
                  {255, 255, 255, 128},
                  Color(0, 0, 1),
                  {64, 0, 191, 255}},
        BlendCase{"TransparentLeavesTheClearColour", {255, 0, 0, 0}, kWhite, Color(0, 1, 0), kGreen},
        BlendCase{"OpaqueReplaces", kBlue, kWhite, Color(1, 0, 0), kBlue}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

TEST_F(GLRendererTest, TrianglesInsideAMaskOnlyDrawWhereTheMaskIs) {
    DrawList list = EmptyList();
    // The mask covers 40 to 79 on both axes, so (40, 40) is its first pixel, while x 39 and x 80
    // lie just outside.
    Rect mask{40, 40, 80, 80};
    AddMask(list, DrawCommandType::PushMask, mask, 1);
    AddQuad(list, kFullScreen, kGreen, 1);
    AddMask(list, DrawCommandType::PopMask, mask, 1);
    std::shared_ptr<Texture> masked = Capture(list);
    EXPECT_TRUE(PixelNear(*masked, 60, 60, kGreen));
    EXPECT_TRUE(PixelNear(*masked, 40, 40, kGreen));
    EXPECT_TRUE(PixelNear(*masked, 39, 60, kBlack));
    EXPECT_TRUE(PixelNear(*masked, 80, 60, kBlack));
    EXPECT_TRUE(PixelNear(*masked, 10, 100, kBlack));

    // After the pop, depth 0 is the whole screen again, inside the old mask as well.
    AddQuad(list, {0, 0, kWidth, 60}, kRed, 0);
    // The same list is drawn again from the start with one quad more. The red strip ends at y 59,
    // so (60, 70) keeps the green from inside the mask.
    std::shared_ptr<Texture> image = Capture(list);
    EXPECT_TRUE(PixelNear(*image, 60, 50, kRed));
    EXPECT_TRUE(PixelNear(*image, 10, 10, kRed));
    EXPECT_TRUE(PixelNear(*image, 60, 70, kGreen));
}

TEST_F(GLRendererTest, MaskGraphicIsVisibleOnlyWhenItDrawsColour) {
    for (bool drawColor : {false, true}) {
        DrawList list = EmptyList();
        AddMask(list, DrawCommandType::PushMask, {40, 40, 80, 80}, 1, nullptr, 0.01f, drawColor, kBlue);
        // The quad starts halfway across the mask, so x 40 to 59 shows the mask graphic alone and
        // x 60 to 79 the masked content. The content must appear in both rounds, because an
        // invisible mask still clips.
        AddQuad(list, {60, 0, kWidth, kHeight}, kGreen, 1);
        AddMask(list, DrawCommandType::PopMask, {40, 40, 80, 80}, 1);
        std::shared_ptr<Texture> image = Capture(list);
        EXPECT_TRUE(PixelNear(*image, 50, 50, drawColor ? kBlue : kBlack)) << "drawColor " << drawColor;
        EXPECT_TRUE(PixelNear(*image, 70, 50, kGreen)) << "drawColor " << drawColor;
    }
}

TEST_F(GLRendererTest, NestedMasksClipToTheirIntersection) {
    DrawList list = EmptyList();
    Rect outer{20, 20, 100, 100};
    // The outer mask covers 20 to 99 on both axes and this one x 60 to 139 and y 60 to 109, so
    // they overlap at 60 to 99 on both.
    Rect inner{60, 60, 140, 110};
    AddMask(list, DrawCommandType::PushMask, outer, 1);
    AddMask(list, DrawCommandType::PushMask, inner, 2);
    AddQuad(list, kFullScreen, kGreen, 2);
    AddMask(list, DrawCommandType::PopMask, inner, 2);
    // With the inner mask popped, depth 1 means the whole outer mask again, so this strip shows at
    // x 20 to 99 and y 20 to 39, below the inner mask too.
    AddQuad(list, {0, 0, kWidth, 40}, kRed, 1);
    AddMask(list, DrawCommandType::PopMask, outer, 1);
    AddQuad(list, {0, 0, 10, kHeight}, kBlue, 0);
    std::shared_ptr<Texture> image = Capture(list);
    struct Case {
        const char* where;
        int x, y;
        Color32 expected;
    };
    // The point (120, 105) lies in the inner mask alone and stays black: a nested push counts only
    // where the enclosing mask already holds.
    for (const Case& c : std::vector<Case>{{"both masks", 80, 80, kGreen},
                                           {"outer mask only", 40, 50, kBlack},
                                           {"inner mask only", 120, 105, kBlack},
                                           {"depth 1 after the inner pop", 30, 30, kRed},
                                           {"depth 1 below the inner mask", 80, 30, kRed},
                                           {"depth 1 outside the outer mask", 110, 30, kBlack},
                                           {"depth 0 after both pops", 5, 60, kBlue}}) {
        EXPECT_TRUE(PixelNear(*image, c.x, c.y, c.expected)) << c.where;
    }
}

TEST_F(GLRendererTest, AlphaCutoffMaskExcludesTransparentTexels) {
    // Left texel transparent, right texel opaque, stretched over the mask rectangle.
    std::shared_ptr<Texture> shape = MakeTexture(2, 1, {{255, 255, 255, 0}, kWhite});
    // The mask is 120 pixels wide, so the transparent texel spans x 20 to 79 and the opaque one x
    // 80 to 139.
    Rect mask{20, 20, 140, 100};
    DrawList list = EmptyList();
    AddMask(list, DrawCommandType::PushMask, mask, 1, shape.get(), 0.5f);
    AddQuad(list, kFullScreen, kGreen, 1);
    // The pop repeats the texture and cutoff of the push so that it covers the same pixels. The
    // red strip at depth 0 then shows that both halves are back to unmasked.
    AddMask(list, DrawCommandType::PopMask, mask, 1, shape.get(), 0.5f);
    AddQuad(list, {0, 0, kWidth, 10}, kRed, 0);
    std::shared_ptr<Texture> image = Capture(list);
    EXPECT_TRUE(PixelNear(*image, 50, 60, kBlack));
    EXPECT_TRUE(PixelNear(*image, 110, 60, kGreen));
    EXPECT_TRUE(PixelNear(*image, 50, 5, kRed));
    EXPECT_TRUE(PixelNear(*image, 110, 5, kRed));
}

TEST_F(GLRendererTest, EachFrameStartsWithAClearStencil) {
    // A push without its pop must not clip the next frame.
    DrawList unbalanced = EmptyList();
    AddMask(unbalanced, DrawCommandType::PushMask, {0, 0, 80, kHeight}, 1);
    Capture(unbalanced);
    DrawList next = EmptyList();
    AddQuad(next, kFullScreen, kRed, 0);
    std::shared_ptr<Texture> image = Capture(next);
    // This point lies inside the abandoned mask and the next one outside it. A stencil value left
    // over from the first frame would reject the depth 0 quad here.
    EXPECT_TRUE(PixelNear(*image, 40, 60, kRed));
    EXPECT_TRUE(PixelNear(*image, 120, 60, kRed));
}

TEST_F(GLRendererTest, AppliedPixelChangesReachTheGpuOnTheNextDraw) {
    std::shared_ptr<Texture> texture = MakeTexture(2, 2, {kRed, kRed, kRed, kRed});
    DrawList list = EmptyList();
    AddQuad(list, {10, 10, 110, 110}, kWhite, 0, texture.get());
    EXPECT_TRUE(PixelNear(*Capture(list), 85, 85, kRed));

    texture->SetPixel32(1, 1, kBlue);
    EXPECT_TRUE(PixelNear(*Capture(list), 85, 85, kRed)) << "a write before Apply must not show";

    texture->Apply();
    // A write that was never marked changed lies outside the pending region and must stay unsent.
    texture->MutablePixels()[0] = kGreen;
    std::shared_ptr<Texture> image = Capture(list);
    EXPECT_TRUE(PixelNear(*image, 85, 85, kBlue));
    // Texel (0, 0) is green in memory by now but still red on screen, which proves that the upload
    // took only the region marked as changed and not the whole texture.
    EXPECT_TRUE(PixelNear(*image, 35, 35, kRed));
    EXPECT_TRUE(PixelNear(*image, 85, 35, kRed));
    // Drawing uses up the pending region, so an unchanged texture is not sent again.
    EXPECT_TRUE(texture->PendingUpload().IsEmpty());
}

TEST_F(GLRendererTest, TexturesAlternatingInOneListEachDrawTheirOwn) {
    std::shared_ptr<Texture> red = MakeTexture(1, 1, {kRed});
    std::shared_ptr<Texture> blue = MakeTexture(1, 1, {kBlue});
    // Textured and plain quads alternate, so a binding left over from the quad before would show.
    // A null entry must give the white vertex colour and not the last texture.
    Texture* order[] = {red.get(), nullptr, blue.get(), red.get(), blue.get(), nullptr};
    Color32 expected[] = {kRed, kWhite, kBlue, kRed, kBlue, kWhite};
    DrawList list = EmptyList();
    for (int i = 0; i < 6; ++i) {
        AddQuad(list, {i * 20.0f, 0, i * 20.0f + 20, 20}, kWhite, 0, order[i]);
    }
    std::shared_ptr<Texture> image = Capture(list);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(PixelNear(*image, i * 20 + 10, 10, expected[i])) << "quad " << i;
    }
}

TEST_F(GLRendererTest, VertexBufferGrowsForALargerList) {
    DrawList small = EmptyList();
    AddQuad(small, {0, 0, 10, 10}, kRed);
    // This first capture makes the renderer set up for a single quad, so the next list has to
    // outgrow that.
    Capture(small);
    DrawList large = EmptyList();
    // Cells of 2 by 2 pixels over the whole surface make 80 times 60, or 4800, quads in a
    // chequered pattern.
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2) {
            AddQuad(large, {float(x), float(y), float(x + 2), float(y + 2)},
                    (x / 2 + y / 2) % 2 ? kGreen : kBlue);
        }
    }
    std::shared_ptr<Texture> image = Capture(large);
    EXPECT_TRUE(PixelNear(*image, 0, 0, kBlue));
    EXPECT_TRUE(PixelNear(*image, 2, 0, kGreen));
    // These pixels belong to the end of the list, so they show that its tail arrived. Column 79
    // plus row 59 is even, hence blue; column 78 plus row 59 is odd, hence green.
    EXPECT_TRUE(PixelNear(*image, kWidth - 1, kHeight - 1, kBlue));
    EXPECT_TRUE(PixelNear(*image, kWidth - 3, kHeight - 1, kGreen));
}

TEST_F(GLRendererTest, ReleasedOrDestroyedTextureLosesItsGlName) {
    for (bool destroy : {false, true}) {
        std::shared_ptr<Texture> texture = MakeTexture(1, 1, {kRed});
        DrawList list = EmptyList();
        AddQuad(list, {0, 0, 10, 10}, kWhite, 0, texture.get());
        Capture(list);
        // The name is read now because neither a released nor a destroyed texture can supply it
        // later.
        GLuint name = texture->GpuName();
        ASSERT_NE(name, 0u);
        EXPECT_EQ(glIsTexture(name), GL_TRUE);

        if (destroy) {
            // The list still holds the raw pointer to this texture, so it must not be drawn again;
            // the next frame uses a new list.
            texture.reset();
        } else {
            texture->Release();
            EXPECT_EQ(texture->GpuName(), 0u);
        }
        // Deletion waits for the next frame on the GL thread.
        Capture(EmptyList());
        EXPECT_EQ(glIsTexture(name), GL_FALSE) << (destroy ? "destroyed" : "released");
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(GLRendererTest, BadCommandsAreSkippedWithAWarningAndTheRestIsDrawn) {
    std::shared_ptr<Texture> released = MakeTexture(1, 1, {kRed});
    released->Release();
    struct Case {
        const char* name;
        DrawCommand command;
    };
    // The fields are type, texture, first vertex, vertex count and depth. The second case asks for
    // 600 vertices from index 6, far beyond the two quads in the list. In the third, 256 is one
    // more than an 8-bit stencil can hold. Depth 0 means unmasked, so no push can open it.
    std::vector<Case> cases = {
        {"released texture", {DrawCommandType::Triangles, released.get(), 0, 6, 0}},
        {"vertices past the end", {DrawCommandType::Triangles, nullptr, 6, 600, 0}},
        {"depth beyond the stencil", {DrawCommandType::Triangles, nullptr, 0, 6, 256}},
        {"push to depth 0", {DrawCommandType::PushMask, nullptr, 0, 6, 0}},
    };
    for (const Case& c : cases) {
        logs.Clear();
        DrawList list = EmptyList();
        // This quad is added only for its vertices. Clearing the commands leaves them in the list,
        // so the bad command that follows has real vertices to refer to, and the left half would
        // not stay black if it were drawn.
        AddQuad(list, {0, 0, 80, kHeight}, kRed);
        list.commands.clear();
        list.commands.push_back(c.command);
        // The good quad comes after the bad command, so it appears only if the renderer skips that
        // command and carries on.
        AddQuad(list, {80, 0, kWidth, kHeight}, kGreen);
        std::shared_ptr<Texture> image = Capture(list);
        EXPECT_TRUE(PixelNear(*image, 40, 60, kBlack)) << c.name;
        EXPECT_TRUE(PixelNear(*image, 120, 60, kGreen)) << c.name;
        EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[GLRenderer]")) << c.name;
    }
}

TEST_F(GLRendererTest, CaptureTakesTheListsSizeOrTheDrawableSize) {
    DrawList small = EmptyList(Color(1, 0, 0));
    small.width = 64;
    small.height = 32;
    std::shared_ptr<Texture> image = Capture(small);
    EXPECT_EQ(image->Width(), 64);
    EXPECT_EQ(image->Height(), 32);
    EXPECT_TRUE(PixelNear(*image, 63, 31, kRed));

    DrawList unsized = EmptyList(Color(0, 0, 1));
    // A size of 0 by 0 makes the capture fall back to the drawable's own size, here 160 by 120.
    unsized.width = 0;
    unsized.height = 0;
    image = Capture(unsized);
    EXPECT_EQ(image->Width(), kWidth);
    EXPECT_EQ(image->Height(), kHeight);
    EXPECT_TRUE(PixelNear(*image, kWidth - 1, kHeight - 1, kBlue));
}

TEST_F(GLRendererTest, TexturesOutliveTheirRendererAndUploadAgainInTheNext) {
    std::unique_ptr<GLFramebuffer> target = GLFramebuffer::Create(kWidth, kHeight);
    ASSERT_NE(target, nullptr);
    std::shared_ptr<Texture> texture = MakeTexture(1, 1, {kBlue});
    DrawList list = EmptyList();
    AddQuad(list, {0, 0, 10, 10}, kWhite, 0, texture.get());

    std::unique_ptr<GLRenderer> first = GLRenderer::Create();
    ASSERT_NE(first, nullptr);
    // This test drives GLRenderer directly and not through the backend, so it has to bind its own
    // target before drawing.
    target->Bind();
    first->Draw(list);
    GLuint oldName = texture->GpuName();
    EXPECT_EQ(first->ResidentTextureCount(), 1u);
    first.reset();
    // Destroying the renderer frees its textures at once, without waiting for a next frame, and
    // resets their names to 0. The reset lets another renderer see that the texture needs a new
    // upload.
    EXPECT_EQ(texture->GpuName(), 0u);
    EXPECT_EQ(glIsTexture(oldName), GL_FALSE);

    std::unique_ptr<GLRenderer> second = GLRenderer::Create();
    ASSERT_NE(second, nullptr);
    target->Bind();
    // The second upload works from the pixels in memory, which this texture has kept because it
    // was never told to drop them.
    second->Draw(list);
    std::shared_ptr<Texture> image = target->ReadPixels();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(PixelNear(*image, 5, 5, kBlue));
    EXPECT_EQ(second->ResidentTextureCount(), 1u);
    // Destroying the texture after its renderer has gone calls into nothing.
    second.reset();
    texture.reset();
}

// The desktop core profile is only the fallback, so it is exercised apart: the same shader source
// must compile under "#version 330 core" and draw the same pixels.
TEST(GLRendererCoreProfile, DrawsWithTheDesktopShaderVariant) {
    BackendOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    // This test stands outside the fixture, so it opens its own context, skips by itself when
    // there is none and checks glGetError at the end.
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(options, ContextPreference::DesktopOnly);
    if (window == nullptr) {
        GTEST_SKIP() << "no headless desktop OpenGL 3.3 core context on this machine";
    }
    ASSERT_FALSE(window->IsEmbeddedProfile());
    std::unique_ptr<GLRenderer> renderer = GLRenderer::Create();
    ASSERT_NE(renderer, nullptr);
    std::unique_ptr<GLFramebuffer> target = GLFramebuffer::Create(kWidth, kHeight);
    ASSERT_NE(target, nullptr);

    std::shared_ptr<Texture> texture = MakeTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
    DrawList list = EmptyList();
    // The mask ends at x 60 and so hides the right half of the textured quad. Without it, (85, 35)
    // would be green; here it has to stay black.
    AddMask(list, DrawCommandType::PushMask, {0, 0, 60, kHeight}, 1);
    AddQuad(list, {10, 10, 110, 110}, kWhite, 1, texture.get());
    AddMask(list, DrawCommandType::PopMask, {0, 0, 60, kHeight}, 1);
    target->Bind();
    renderer->Draw(list);
    std::shared_ptr<Texture> image = target->ReadPixels();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(PixelNear(*image, 35, 35, kRed));
    EXPECT_TRUE(PixelNear(*image, 35, 85, kBlue));
    EXPECT_TRUE(PixelNear(*image, 85, 35, kBlack));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The GL objects are released by hand while the window and its context are still open.
    renderer.reset();
    target.reset();
}

} // namespace
} // namespace Tovan
