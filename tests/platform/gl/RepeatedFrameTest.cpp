// A window that keeps its last frame skips a frame only when drawing it would give the same
// pixels: any change to the list, the drawable's size or a sampled texture draws it again.
#include "platform/gl/RepeatedFrame.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Tovan {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// What the renderer leaves on a texture it has drawn: a GPU copy, nothing waiting.
void AsDrawn(Texture& texture) {
    texture.SetGpuName(7, {});
    texture.ClearPendingUpload();
    texture.ClearFilterChanged();
}

struct Frame {
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(4, 4, FilterMode::Point);
    DrawList list;
    int pixelWidth = kWidth;
    int pixelHeight = kHeight;

    Frame() {
        texture->Apply();
        AsDrawn(*texture);
        list.width = kWidth;
        list.height = kHeight;
        list.clearColor = Color::White();
        const Vertex quad[6] = {{0, 0, 0, 0}, {40, 0, 1, 0},  {40, 40, 1, 1},
                                {0, 0, 0, 0}, {40, 40, 1, 1}, {0, 40, 0, 1}};
        list.AddTriangles(nullptr, quad, 6, 0);
        list.AddMask(DrawCommandType::PushMask, texture.get(), quad, 6, 1, 0.5f, false);
        list.AddTriangles(texture.get(), quad, 6, 1);
        list.AddMask(DrawCommandType::PopMask, texture.get(), quad, 6, 1, 0.5f, false);
    }
};

TEST(RepeatedFrameTest, OnlyTheSameListOverUnchangedTexturesRepeats) {
    struct Case {
        std::string change;
        std::function<void(Frame&)> apply;
        bool repeats;
    };
    const Case cases[] = {
        {"nothing", [](Frame&) {}, true},
        {"a vertex moved", [](Frame& f) { f.list.vertices[3].x += 0.25f; }, false},
        {"a vertex recoloured", [](Frame& f) { f.list.vertices[8].color.a = 128; }, false},
        {"a vertex's texture coordinate", [](Frame& f) { f.list.vertices[20].v = 0.5f; }, false},
        {"one more triangle",
         [](Frame& f) {
             const Vertex triangle[3] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
             f.list.AddTriangles(nullptr, triangle, 3, 0);
         },
         false},
        {"another texture", [](Frame& f) { f.list.commands[2].texture = nullptr; }, false},
        {"another mask depth", [](Frame& f) { f.list.commands[2].maskDepth = 0; }, false},
        {"another alpha cutoff", [](Frame& f) { f.list.commands[1].alphaCutoff = 0.25f; }, false},
        {"a mask that draws colour", [](Frame& f) { f.list.commands[1].drawColor = true; }, false},
        {"another clear colour", [](Frame& f) { f.list.clearColor = Color::Black(); }, false},
        {"another list size", [](Frame& f) { f.list.width = kWidth + 1; }, false},
        {"a resized drawable, the list not yet", [](Frame& f) { f.pixelHeight = kHeight * 2; }, false},
        {"a painted texel",
         [](Frame& f) {
             f.texture->SetPixel32(1, 2, {255, 0, 0, 255});
             f.texture->Apply();
         },
         false},
        {"a new filter", [](Frame& f) { f.texture->SetFilter(FilterMode::Bilinear); }, false},
        {"a released texture", [](Frame& f) { f.texture->Release(); }, false},
        {"a texture never drawn", [](Frame& f) { f.texture->SetGpuName(0, {}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Frame frame;
        RepeatedFrame shown;
        EXPECT_FALSE(shown.Repeats(frame.list, frame.pixelWidth, frame.pixelHeight)) << "nothing shown yet";
        shown.Remember(frame.list, frame.pixelWidth, frame.pixelHeight);
        c.apply(frame);
        EXPECT_EQ(shown.Repeats(frame.list, frame.pixelWidth, frame.pixelHeight), c.repeats);
    }
}

TEST(RepeatedFrameTest, AForgottenFrameAndTheOneAfterAChangeAreDrawn) {
    Frame frame;
    RepeatedFrame shown;
    shown.Remember(frame.list, kWidth, kHeight);
    shown.Forget();
    EXPECT_FALSE(shown.Repeats(frame.list, kWidth, kHeight));

    // A changed frame is drawn and remembered; the next one like it repeats, not the old one.
    shown.Remember(frame.list, kWidth, kHeight);
    DrawList moved = frame.list;
    moved.vertices[0].y = 5;
    ASSERT_FALSE(shown.Repeats(moved, kWidth, kHeight));
    shown.Remember(moved, kWidth, kHeight);
    EXPECT_TRUE(shown.Repeats(moved, kWidth, kHeight));
    EXPECT_FALSE(shown.Repeats(frame.list, kWidth, kHeight));
}

} // namespace
} // namespace Tovan
