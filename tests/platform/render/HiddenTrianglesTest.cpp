// Triangles that cannot change a pixel leave the draw list: transparent ones, and ones wholly under
// a later opaque untextured rectangle drawn outside every mask. Anything that could show stays, and
// the list draws the same pixels with them gone.
#include "platform/render/HiddenTriangles.h"

#include "platform/sdl/SdlBackend.h"
#include "tests/support/QuadVertices.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tovan {
namespace {

// Builds small draw lists by hand, lets HiddenTriangles::Drop remove triangles from them in place,
// and checks what is left. The first test mostly pairs something drawn early with a would-be cover
// and compares the number of triangles dropped. The second checks that order, masks and vertex
// ranges survive the removal, and the last captures one list before and after Drop and compares
// the pixels. The order of the Add calls is the drawing order, which decides what can hide what.
constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr Color32 kOpaque{40, 90, 200, 255};
// One step below full alpha: such a rectangle still lets 1/255 of what lies under it through, so
// it must not count as a cover.
constexpr Color32 kNearlyOpaque{40, 90, 200, 254};
constexpr Color32 kClear{255, 255, 255, 0};

using Box = Testing::QuadBox;
using Testing::Quad;

constexpr Box kWindow{0, 0, kWidth, kHeight};

// The size matters to the tests, not just to drawing: a quad that starts at x -50 can only be
// judged by its visible part if the list knows where the window ends.
DrawList EmptyList() {
    DrawList list;
    list.width = kWidth;
    list.height = kHeight;
    return list;
}

// Depth 0 is content outside every mask. A null texture makes a plain coloured quad, the only kind
// the tests expect to act as a cover. Each call adds two triangles, so the expected counts go up
// in twos.
void Add(DrawList& list, Box box, Color32 color, int depth = 0, Texture* texture = nullptr) {
    std::vector<Vertex> quad = Quad(box, color);
    list.AddTriangles(texture, quad.data(), static_cast<uint32_t>(quad.size()), depth);
}

// Mask quads go into the same vertex array as ordinary ones, so they count in the triangle totals.
// The tests give a push and its pop the same box and depth.
void AddMask(DrawList& list, DrawCommandType type, Box box, int depth) {
    std::vector<Vertex> quad = Quad(box, {255, 255, 255, 255});
    list.AddMask(type, nullptr, quad.data(), 6, depth, 0.01f, false);
}

// The first vertex of every triangle left, to tell which survived.
std::vector<std::pair<float, float>> Corners(const DrawList& list) {
    std::vector<std::pair<float, float>> corners;
    for (size_t i = 0; i < list.vertices.size(); i += 3) {
        corners.emplace_back(list.vertices[i].x, list.vertices[i].y);
    }
    return corners;
}

TEST(HiddenTrianglesTest, WhatALaterOpaqueRectangleCoversGoesAndWhatCouldShowStays) {
    // Captured by reference in a case below, so it has to outlive the table.
    Texture texture(2, 2);
    struct Case {
        std::string name;
        // The list: something drawn first, then (usually) the cover.
        std::function<void(DrawList&)> build;
        // Counted in triangles, not quads: one hidden quad is 2.
        size_t dropped;
    };
    const Case cases[] = {
        {"a quad under a later full-window background",
         [](DrawList& l) {
             Add(l, {20, 20, 60, 60}, kOpaque);
             Add(l, kWindow, kOpaque);
         },
         2},
        {"a background under a later one a hair narrower than the window",
         [](DrawList& l) {
             // The strip left open is 0.001 wide, from x 199.999 to 200. The last column's pixel
             // centres are at 199.5, so no pixel shows the lower background.
             Add(l, kWindow, kOpaque);
             Add(l, {0, 0, kWidth - 0.001f, kHeight}, kOpaque);
         },
         2},
        {"a quad partly off the window, its visible part covered",
         [](DrawList& l) {
             Add(l, {-50, 10, 30, 30}, kOpaque);
             Add(l, kWindow, kOpaque);
         },
         2},
        {"a quad reaching past the cover",
         [](DrawList& l) {
             // The quad runs to x 120 and the cover ends at 100, so a strip 20 wide still shows.
             Add(l, {10, 10, 120, 50}, kOpaque);
             Add(l, {0, 0, 100, 100}, kOpaque);
         },
         0},
        {"a quad drawn after the cover",
         [](DrawList& l) {
             Add(l, kWindow, kOpaque);
             Add(l, {20, 20, 60, 60}, kOpaque);
         },
         0},
        {"a cover that is not quite opaque",
         [](DrawList& l) {
             Add(l, {20, 20, 60, 60}, kOpaque);
             Add(l, kWindow, kNearlyOpaque);
         },
         0},
        {"a textured cover, whose texels may be transparent",
         [&texture](DrawList& l) {
             Add(l, {20, 20, 60, 60}, kOpaque);
             Add(l, kWindow, kOpaque, 0, &texture);
         },
         0},
        {"a cover inside a mask, which draws only where the mask is",
         [](DrawList& l) {
             // The mask ends at 50 while this quad runs to 60, so the strip from 50 to 60 stays
             // visible even though the masked cover spans the window.
             Add(l, {20, 20, 60, 60}, kOpaque);
             AddMask(l, DrawCommandType::PushMask, {0, 0, 50, 50}, 1);
             Add(l, kWindow, kOpaque, 1);
             AddMask(l, DrawCommandType::PopMask, {0, 0, 50, 50}, 1);
         },
         0},
        {"a depth-0 cover while a mask is open",
         [](DrawList& l) {
             Add(l, {20, 20, 60, 60}, kOpaque);
             AddMask(l, DrawCommandType::PushMask, {0, 0, 50, 50}, 1);
             Add(l, kWindow, kOpaque, 0);
             AddMask(l, DrawCommandType::PopMask, {0, 0, 50, 50}, 1);
         },
         0},
        {"masked content under a cover drawn after the mask closed",
         [](DrawList& l) {
             // The 2 dropped are the masked content. The push and pop quads lie under the cover as
             // well but must stay, because they shape the mask rather than paint.
             AddMask(l, DrawCommandType::PushMask, {0, 0, 50, 50}, 1);
             Add(l, {10, 10, 40, 40}, kOpaque, 1);
             AddMask(l, DrawCommandType::PopMask, {0, 0, 50, 50}, 1);
             Add(l, kWindow, kOpaque);
         },
         2},
        {"a cover too small to be tried",
         [](DrawList& l) {
             // The cover does hide this quad, but at 60 by 60 it spans 3600 of the window's 20000
             // pixels and is passed over. The 100 by 100 cover in the next test is large enough to
             // be used.
             Add(l, {10, 10, 12, 12}, kOpaque);
             Add(l, {0, 0, 60, 60}, kOpaque);
         },
         0},
        {"two triangles sharing an edge, not a diagonal, overlap instead of tiling",
         [](DrawList& l) {
             // The two halves have the bounding box and the summed area of a full-window
             // rectangle, 2 x 10000, yet a point such as (100, 90) is in neither. The second half
             // alone lies over this quad, but a single triangle is not accepted as a cover.
             Add(l, {20, 20, 60, 60}, kOpaque);
             const std::vector<Vertex> halves{
                 {0, 0, 0, 0, kOpaque}, {kWidth, 0, 0, 0, kOpaque}, {kWidth, kHeight, 0, 0, kOpaque},
                 {0, 0, 0, 0, kOpaque}, {kWidth, 0, 0, 0, kOpaque}, {0, kHeight, 0, 0, kOpaque}};
             l.AddTriangles(nullptr, halves.data(), 6, 0);
         },
         0},
        {"transparent triangles, wherever they are",
         [](DrawList& l) {
             // No cover is needed here: zero alpha is enough, at any depth, so both quads go.
             Add(l, {20, 20, 60, 60}, kClear);
             Add(l, {70, 20, 90, 60}, kClear, 2);
         },
         4},
        {"a triangle with no number for a corner",
         [](DrawList& l) {
             // Comparisons with NaN are false, so a bounds check written the wrong way round would
             // take this quad as covered. It has to stay.
             Add(l, {std::numeric_limits<float>::quiet_NaN(), 20, 60, 60}, kOpaque);
             Add(l, kWindow, kOpaque);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list = EmptyList();
        c.build(list);
        // Taken before Drop, which shortens the list in place.
        const size_t triangles = list.vertices.size() / 3;
        EXPECT_EQ(HiddenTriangles::Drop(list), c.dropped);
        EXPECT_EQ(list.vertices.size() / 3, triangles - c.dropped);
    }
}

TEST(HiddenTrianglesTest, TheListStaysInOrderWithMasksWholeAndEmptyCommandsGone) {
    DrawList list = EmptyList();
    Texture picture(2, 2);
    // Of the 14 triangles added, 6 go: this picture and the masked content, both under the 100 by
    // 100 cover, and the clear quad. The last picture is drawn after the cover and stays.
    Add(list, {5, 5, 15, 15}, kOpaque, 0, &picture);
    Add(list, {20, 20, 60, 60}, kClear);
    AddMask(list, DrawCommandType::PushMask, {0, 0, 50, 50}, 1);
    Add(list, {10, 10, 40, 40}, kOpaque, 1);
    AddMask(list, DrawCommandType::PopMask, {0, 0, 50, 50}, 1);
    Add(list, {0, 0, 100, 100}, kOpaque);
    Add(list, {150, 10, 160, 20}, kOpaque, 0, &picture);

    EXPECT_EQ(HiddenTriangles::Drop(list), 6u);
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_EQ(list.commands[0].type, DrawCommandType::PushMask);
    EXPECT_EQ(list.commands[1].type, DrawCommandType::PopMask);
    EXPECT_EQ(list.commands[2].texture, nullptr);
    EXPECT_EQ(list.commands[3].texture, &picture);
    // Walks the commands to show that their vertex ranges were renumbered without gaps or overlaps
    // and together use up the whole array.
    uint32_t next = 0;
    for (const DrawCommand& command : list.commands) {
        EXPECT_EQ(command.firstVertex, next);
        next += command.vertexCount;
    }
    EXPECT_EQ(next, list.vertices.size());
    const std::vector<std::pair<float, float>> corners = Corners(list);
    ASSERT_EQ(corners.size(), 8u);
    // Two triangles each for push, pop and cover come first, so index 6 is the first triangle of
    // the last picture.
    EXPECT_EQ(corners[6], std::make_pair(150.0f, 10.0f));

    // Commands that do not follow each other through the vertices are not the UI's: left alone.
    DrawList odd = EmptyList();
    Add(odd, {20, 20, 60, 60}, kClear);
    // The command now skips the first three vertices. Both triangles are transparent and would
    // otherwise go, so a result of 0 shows that the whole list was refused.
    odd.commands[0].firstVertex = 3;
    odd.commands[0].vertexCount = 3;
    EXPECT_EQ(HiddenTriangles::Drop(odd), 0u);
    EXPECT_EQ(odd.vertices.size(), 6u);
}

// The same pixels, drawn by the GL renderer, with and without the hidden triangles.
TEST(HiddenTrianglesTest, AListDrawsTheSamePixelsWithoutThem) {
    SdlBackend backend;
    BackendOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    if (!backend.Open(options)) {
        GTEST_SKIP() << "no headless OpenGL context";
    }
    auto texture = std::make_shared<Texture>(2, 2, FilterMode::Point);
    // Texels of full, half and zero alpha make the result depend on what lies beneath, so a
    // wrongly dropped triangle changes the blend.
    texture->SetPixels32({{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {255, 255, 0, 255}});
    texture->Apply();

    DrawList list = EmptyList();
    list.clearColor = Color::Black();
    Add(list, kWindow, {250, 240, 230, 255});
    Add(list, {10.3f, 10.7f, 90.2f, 70.6f}, {200, 30, 30, 180}, 0, texture.get());
    Add(list, {30, 5, 80, 40}, kClear);
    AddMask(list, DrawCommandType::PushMask, {0, 0, 120, 80}, 1);
    Add(list, {5, 5, 150, 95}, {20, 160, 60, 200}, 1);
    AddMask(list, DrawCommandType::PopMask, {0, 0, 120, 80}, 1);
    // The later background, a hair short of the right edge, hides all of the above but the mask.
    Add(list, {0, 0, kWidth - 0.0004f, kHeight}, {245, 241, 234, 255});
    Add(list, {40.5f, 20.5f, 140.5f, 80.5f}, {0, 0, 0, 255});
    Add(list, {60, 30, 120, 70}, {255, 255, 255, 120}, 0, texture.get());
    // Pixel centres on a cover's edge: the quad under it ends exactly where the cover does.
    Add(list, {100, 10.5f, 170.5f, 90}, {10, 200, 10, 255});
    Add(list, {100, 10.5f, 170.5f, 90}, {200, 10, 10, 255});

    std::optional<std::shared_ptr<Texture>> before = backend.Capture(list);
    // Drop works in place, so the copy is culled and the first capture keeps the full list.
    DrawList culled = list;
    // Without a dropped triangle the two captures would match trivially and prove nothing.
    ASSERT_GT(HiddenTriangles::Drop(culled), 0u);
    std::optional<std::shared_ptr<Texture>> after = backend.Capture(culled);
    ASSERT_TRUE(before && *before && after && *after);
    // Counting the differences gives one failure with a total instead of up to 20000 messages.
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            differing += (*before)->GetPixel32(x, y) == (*after)->GetPixel32(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace Tovan
