// Cost of laying out a frame's worth of text (about 2,000 glyphs) once every glyph is in the atlas,
// as a paragraph that wraps and as many short labels.
#include "platform/text/TextLayout.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace Tovan {
namespace {

// Two shapes of text are timed, one wrapped block and 100 separate labels. Each benchmark lays its
// text out once before the timed loop, then repeats the same layout into the same meshes. That
// untimed pass keeps first-use glyph work out of the figures.
constexpr int GlyphsPerFrame = 2000;

std::string Paragraph(size_t length) {
    const std::string words = "Colour every numbered cell to finish the picture and earn coins. ";
    std::string text;
    // The sentence is 65 characters, so a length of 2000 takes 31 copies, 2015 characters, and the
    // resize drops the last 15. The words are plain ASCII, so the cut cannot split a character.
    while (text.size() < length) {
        text += words;
    }
    text.resize(length);
    return text;
}

void BM_TextLayoutParagraph(benchmark::State& state) {
    FontLibrary library;
    TextLayout layout(library);
    TextSettings settings;
    settings.fontSize = 18;
    settings.size = {600, 4000};
    settings.pixelsPerUnit = 2;
    const std::string text = Paragraph(GlyphsPerFrame);
    TextMesh mesh;
    layout.Layout(text, settings, mesh);
    for (auto _ : state) {
        layout.Layout(text, settings, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    // Counts characters, spaces included, while the label benchmark counts the quads made.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TextLayoutParagraph);

void BM_TextLayoutLabels(benchmark::State& state) {
    FontLibrary library;
    TextLayout layout(library);
    TextSettings settings;
    settings.fontSize = 24;
    settings.size = {300, 40};
    settings.alignment = TextAnchor::MiddleCenter;
    std::vector<std::string> labels;
    // 2000 / 20 gives 100 labels, numbered 1000 to 1099, so they are all equally long.
    for (int i = 0; i < GlyphsPerFrame / 20; ++i) {
        labels.push_back("Picture <color=#FFCC00>" + std::to_string(1000 + i) + "</color> coins x7");
    }
    std::vector<TextMesh> meshes(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        layout.Layout(labels[i], settings, meshes[i]);
    }
    int64_t glyphs = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < labels.size(); ++i) {
            layout.Layout(labels[i], settings, meshes[i]);
            glyphs += static_cast<int64_t>(meshes[i].QuadCount());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(glyphs);
}
BENCHMARK(BM_TextLayoutLabels);

} // namespace
} // namespace Tovan
