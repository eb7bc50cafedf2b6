// CPU cost of handing a busy frame to the GL renderer: a picture of 5,000 cell quads and 2,000 glyph
// quads inside three nested masks, drawn headless into a phone-sized framebuffer.
#include "HeadlessGL.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <vector>

namespace {

using namespace Tovan;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kCellQuads = 5000;
constexpr int kGlyphQuads = 2000;
constexpr int kMaskDepth = 3;

void AddQuad(std::vector<Vertex>& out, float x, float y, float size, float u0, float v0, float u1, float v1,
             Color32 color) {
    Vertex bl{x, y, u0, v0, color};
    Vertex br{x + size, y, u1, v0, color};
    Vertex tr{x + size, y + size, u1, v1, color};
    Vertex tl{x, y + size, u0, v1, color};
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

void AddMaskQuad(DrawList& list, DrawCommandType type, float inset, int depth) {
    std::vector<Vertex> quad;
    AddQuad(quad, inset, inset, kWidth - 2 * inset, 0, 0, 1, 1, Color32{255, 255, 255, 255});
    list.AddMask(type, nullptr, quad.data(), static_cast<uint32_t>(quad.size()), depth, 0.01f, false);
}

// The frame the picture screen draws while colouring: cells from the picture texture, then their
// numbers from a glyph atlas, each run merged into one command.
DrawList BuildFrame(Texture* picture, Texture* atlas) {
    DrawList list;
    list.width = kWidth;
    list.height = kHeight;
    list.clearColor = Color(0.95f, 0.95f, 0.95f);
    for (int depth = 1; depth <= kMaskDepth; ++depth) {
        AddMaskQuad(list, DrawCommandType::PushMask, 10.0f * depth, depth);
    }
    std::vector<Vertex> cells;
    int columns = 70;
    float cell = static_cast<float>(kWidth) / static_cast<float>(columns);
    for (int i = 0; i < kCellQuads; ++i) {
        float u = static_cast<float>(i % columns) / static_cast<float>(columns);
        float v = static_cast<float>(i / columns) / 72.0f;
        AddQuad(cells, static_cast<float>(i % columns) * cell, static_cast<float>(i / columns) * cell, cell,
                u, v, u + 1.0f / 70.0f, v + 1.0f / 72.0f, Color32{255, 255, 255, 255});
    }
    list.AddTriangles(picture, cells.data(), static_cast<uint32_t>(cells.size()), kMaskDepth);
    std::vector<Vertex> glyphs;
    for (int i = 0; i < kGlyphQuads; ++i) {
        float u = static_cast<float>(i % 16) / 16.0f;
        AddQuad(glyphs, static_cast<float>(i % 50) * 14.0f, static_cast<float>(i / 50) * 30.0f, 8.0f, u, 0,
                u + 1.0f / 16.0f, 1.0f / 16.0f, Color32{40, 40, 40, 200});
    }
    list.AddTriangles(atlas, glyphs.data(), static_cast<uint32_t>(glyphs.size()), kMaskDepth);
    for (int depth = kMaskDepth; depth >= 1; --depth) {
        AddMaskQuad(list, DrawCommandType::PopMask, 10.0f * depth, depth);
    }
    return list;
}

// `paintEveryFrame` changes one picture texel per frame, as painting does, so that the cost of a
// one-texel region upload is included.
void RunFrames(benchmark::State& state, bool paintEveryFrame) {
    HeadlessGL headless;
    if (!headless.Open(kWidth, kHeight)) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    Texture picture(70, 72, FilterMode::Point);
    picture.Fill(Color32{200, 120, 40, 255});
    picture.Apply();
    Texture atlas(256, 256, FilterMode::Bilinear);
    atlas.Fill(Color32{255, 255, 255, 255});
    atlas.Apply();
    DrawList list = BuildFrame(&picture, &atlas);
    int frame = 0;
    for (auto _ : state) {
        if (paintEveryFrame) {
            picture.SetPixel32(frame % 70, (frame / 70) % 72,
                               Color32{static_cast<uint8_t>(frame), 0, 0, 255});
            picture.Apply();
        }
        headless.renderer->Draw(list);
        // The software rasteriser runs on other threads; waiting keeps frames from piling up so
        // that each iteration is one whole frame.
        glFinish();
        ++frame;
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["commands"] = static_cast<double>(list.commands.size());
}

void BM_GLRendererDrawMaskedFrame(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_GLRendererDrawMaskedFrameWhilePainting(benchmark::State& state) {
    RunFrames(state, true);
}

BENCHMARK(BM_GLRendererDrawMaskedFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLRendererDrawMaskedFrameWhilePainting)->Unit(benchmark::kMillisecond);

} // namespace
