// CPU cost of building one UI frame: 5,000 textured quads and 2,000 glyphs under three nested
// masks, laid out and turned into a draw list (no GPU involved).
#include "platform/scene/Scene.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIRenderer.h"
#include "platform/ui/UIText.h"

#include <benchmark/benchmark.h>
#include <string>

namespace Tovan {
namespace {

// Builds one fixed scene, then times running a frame and turning the scene into a draw list. Each
// mask stretches over its parent less the inset in width and height, so three insets of 10 take
// 720 by 1280 down to 690 by 1250. Cells and labels are children of the innermost mask, which puts
// them under all three.
SceneObject& Nest(SceneObject& parent, const char* name, float inset) {
    SceneObject& child = parent.CreateChild(name);
    child.Rect().SetAnchors({0, 0}, {1, 1});
    child.Rect().SetSizeDelta({-inset, -inset});
    child.AddComponent<UIImage>();
    child.AddComponent<RectMask>();
    return child;
}

void BM_UIFrame5000QuadsAnd2000GlyphsUnderThreeMasks(benchmark::State& state) {
    FontLibrary fonts;
    Scene scene;
    // The scene is given a pointer, so the library is declared before it and destroyed after it.
    scene.SetService<FontLibrary>(&fonts);
    SceneObject& root = scene.CreateObject("canvas");
    auto* canvas = root.AddComponent<Canvas>();
    canvas->referenceResolution = {720, 1280};
    canvas->SetScreenSize(720, 1280);

    SceneObject& inner = Nest(Nest(Nest(root, "mask1", 10), "mask2", 10), "mask3", 10);
    auto texture = std::make_shared<Texture>(64, 64, FilterMode::Point);
    for (int i = 0; i < 5000; ++i) {
        SceneObject& quad = inner.CreateChild("cell");
        quad.Rect().SetAnchors({0, 0}, {0, 0});
        quad.Rect().SetSizeDelta({9, 9});
        // 70 cells to a row at a step of 10: cell 4999 falls in column 29 of row 71, at (300,
        // 720). A size of 9 leaves a gap of 1 between neighbours.
        quad.Rect().SetAnchoredPosition(
            {10.0f + static_cast<float>(i % 70) * 10, 10.0f + static_cast<float>(i / 70) * 10});
        quad.AddComponent<UIImage>()->SetTexture(texture);
    }
    // 50 labels of 40 characters with ink: 2,000 glyphs.
    for (int i = 0; i < 50; ++i) {
        SceneObject& label = inner.CreateChild("label");
        label.Rect().SetAnchors({0, 0}, {0, 0});
        label.Rect().SetSizeDelta({700, 24});
        label.Rect().SetAnchoredPosition({360, 800.0f + static_cast<float>(i) * 9});
        auto* text = label.AddComponent<UIText>();
        text->SetFontSize(12);
        // Overflow both ways keeps the box from wrapping or cutting the text, so all 40 characters
        // are laid out.
        text->SetOverflow(HorizontalOverflow::Overflow, VerticalOverflow::Overflow);
        text->SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
    }
    UIRenderer renderer;
    DrawList list;
    list.width = 720;
    list.height = 1280;
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
        // Emptied on each pass so that the list holds a single frame, which is also what the
        // counters after the loop report.
        list.Clear();
        renderer.Build(scene, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_UIFrame5000QuadsAnd2000GlyphsUnderThreeMasks)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Tovan
