// CPU cost of a very long list: a scroll view over a column of 100,000 rows, scrolled by one
// viewport a frame with nothing in the layout changing, and one full rebuild of that column.
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

namespace Tovan {
namespace {

constexpr int kRows = 100000;
constexpr float kRowHeight = 40;
constexpr float kViewHeight = 1600;

// A phone-sized canvas with a full-height list: viewport, content column fitted to its rows.
struct LongList {
    Scene scene;
    ScrollView* scroll = nullptr;
    VerticalLayoutGroup* column = nullptr;

    LongList() {
        SceneObject& root = scene.CreateObject("canvas");
        auto* canvas = root.AddComponent<Canvas>();
        canvas->referenceResolution = {1080, 1920};
        canvas->SetScreenSize(1080, 1920);
        SceneObject& view = root.CreateChild("viewport");
        view.Rect().SetSizeDelta({1000, kViewHeight});
        view.AddComponent<UIImage>();
        view.AddComponent<RectMask>();
        scroll = view.AddComponent<ScrollView>();
        scroll->horizontal = false;
        SceneObject& content = view.CreateChild("content");
        content.Rect().SetAnchors({0, 1}, {0, 1});
        content.Rect().SetPivot({0, 1});
        content.Rect().SetSizeDelta({1000, 0});
        column = content.AddComponent<VerticalLayoutGroup>();
        column->fitHeightToContent = true;
        column->spacing = 8;
        for (int i = 0; i < kRows; ++i) {
            content.CreateChild("list_item").Rect().SetSizeDelta({1000, kRowHeight});
        }
        scroll->content = &content;
        scene.RunFrame(1.0f / 60.0f);
    }
};

void BM_ScrollOneViewportPerFrameOver100000Rows(benchmark::State& state) {
    LongList list;
    uint64_t rebuilds = list.column->RebuildCount();
    float end = list.scroll->ContentSize().y - kViewHeight;
    if (end < kRows * kRowHeight - kViewHeight) {
        state.SkipWithError("the column did not fit its rows");
        return;
    }
    float offset = 0;
    for (auto _ : state) {
        offset += kViewHeight;
        if (offset > end) {
            offset = 0;
        }
        list.scroll->SetContentOffset({0, offset});
        list.scene.RunFrame(1.0f / 60.0f);
    }
    if (list.column->RebuildCount() != rebuilds) {
        state.SkipWithError("scrolling rebuilt the layout");
    }
}
BENCHMARK(BM_ScrollOneViewportPerFrameOver100000Rows)->Unit(benchmark::kMicrosecond);

void BM_RebuildColumnOf100000Rows(benchmark::State& state) {
    LongList list;
    for (auto _ : state) {
        list.column->RebuildImmediate();
    }
}
BENCHMARK(BM_RebuildColumnOf100000Rows)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Tovan
