// CPU cost of advancing 1,000 running UI animations by one frame: the whole frame step of a
// scene whose only work is those animations writing positions, scales, turns and colours.
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIImage.h"
#include "ui/UIAnimation.h"

#include <benchmark/benchmark.h>

namespace Tovan {
namespace {

// Every element gets one endless animation; the mix covers the rectangle, scale, rotation, colour
// and group-alpha writers.
void AddAnimation(SceneObject& element, int index) {
    UIRect& rect = element.Rect();
    UIAnimation* animation = nullptr;
    switch (index % 5) {
    case 0:
        animation = &UIAnimation::PositionX(rect, 0, 300, 1.5f);
        break;
    case 1:
        animation = &UIAnimation::ScaleY(rect, 0.5f, 1.5f, 1.5f);
        break;
    case 2:
        animation = &UIAnimation::RotationZ(rect, -30, 30, 1.5f);
        break;
    case 3:
        animation =
            &UIAnimation::Color(*element.GetComponent<UIImage>(), Color::White(), Color(1, 0, 0, 0.5f), 1.5f);
        break;
    default:
        animation = &UIAnimation::Alpha(*element.AddComponent<GroupAlpha>(), 1, 0, 1.5f);
        break;
    }
    animation->style = UIAnimation::Style::EaseOut;
    animation->loopType = UIAnimation::LoopType::Reverse;
    animation->Play();
}

void BM_UIAnimationsAdvanceOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene;
    SceneObject& root = scene.CreateObject("canvas");
    auto* canvas = root.AddComponent<Canvas>();
    canvas->referenceResolution = {720, 1280};
    canvas->SetScreenSize(720, 1280);
    for (int i = 0; i < count; ++i) {
        SceneObject& element = root.CreateChild("animated");
        element.Rect().SetAnchors({0, 0}, {0, 0});
        element.Rect().SetSizeDelta({20, 20});
        element.Rect().SetAnchoredPosition(
            {static_cast<float>(i % 30) * 24, static_cast<float>(i / 30) * 24});
        element.AddComponent<UIImage>();
        AddAnimation(element, i);
    }
    scene.RunFrame(1.0f / 60.0f); // first frame: the starts
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UIAnimationsAdvanceOneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Tovan
