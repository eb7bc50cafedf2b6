// CPU cost of very long lists: a scroll view over a column of 100,000 rows, scrolled by one
// viewport a frame with nothing in the layout changing, once with every row a real child of the
// column and once as a recycling list, which hands all the shown items back to the pool every
// frame and sets the rows of the next screen up with them; and one full rebuild of the column.
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/RecyclableListHandler.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <numeric>
#include <vector>

namespace Tovan {
namespace {

constexpr int kRows = 100000;
constexpr float kRowHeight = 40;
constexpr float kViewHeight = 1600;

// A phone-sized canvas with a full-height list: a viewport over a content column fitted to its
// rows, which each list adds, then lays out with a first frame.
struct LongListView {
    Scene scene;
    SceneObject* root = nullptr;
    SceneObject* content = nullptr;
    ScrollView* scroll = nullptr;
    VerticalLayoutGroup* column = nullptr;

    LongListView() {
        root = &scene.CreateObject("canvas");
        auto* canvas = root->AddComponent<Canvas>();
        canvas->referenceResolution = {1080, 1920};
        canvas->SetScreenSize(1080, 1920);
        SceneObject& view = root->CreateChild("viewport");
        view.Rect().SetSizeDelta({1000, kViewHeight});
        view.AddComponent<UIImage>();
        view.AddComponent<RectMask>();
        scroll = view.AddComponent<ScrollView>();
        scroll->horizontal = false;
        content = &view.CreateChild("content");
        content->Rect().SetAnchors({0, 1}, {0, 1});
        content->Rect().SetPivot({0, 1});
        content->Rect().SetSizeDelta({1000, 0});
        column = content->AddComponent<VerticalLayoutGroup>();
        column->fitHeightToContent = true;
        column->spacing = 8;
        scroll->content = content;
    }
};

// Every row a real, empty child of the column.
struct PlainList : LongListView {
    PlainList() {
        for (int i = 0; i < kRows; ++i) {
            content->CreateChild("list_item").Rect().SetSizeDelta({1000, kRowHeight});
        }
        scene.RunFrame(1.0f / 60.0f);
    }
};

// A row whose set-up does what a real one does at least: tints its image for its data.
class BenchRow : public Cloneable<BenchRow, RecyclableListItem<int>> {
public:
    UIImage* image = nullptr;
    void Initialize(const int&, const std::any&) override { image = Object().GetComponent<UIImage>(); }
    void Setup(int, const int& dataObject, const std::any&) override {
        float shade = static_cast<float>(dataObject % 16) / 16.0f;
        image->SetColor(Color{shade, shade, shade, 1});
    }
    void Removed() override {}
};

// A recycling list whose column fits its 100,000 placeholders.
struct RecyclingList : LongListView {
    std::unique_ptr<RecyclableListHandler<int>> list;

    RecyclingList() {
        SceneObject& row = root->CreateChild("row");
        row.Rect().SetSizeDelta({1000, kRowHeight});
        row.AddComponent<UIImage>();
        auto* rowTemplate = row.AddComponent<BenchRow>();
        row.SetActive(false);
        std::vector<int> data(kRows);
        std::iota(data.begin(), data.end(), 0);
        list = std::make_unique<RecyclableListHandler<int>>(std::move(data), *rowTemplate, *content, *scroll);
        list->Setup({});
        scene.RunFrame(1.0f / 60.0f);
    }
};

// The measured loop: one viewport further down each frame, back to the top past the end. False,
// with the benchmark skipped, when the column does not fit its rows; scrolling that rebuilds the
// layout is reported as an error after the loop.
bool ScrollOneViewportPerFrame(benchmark::State& state, LongListView& list) {
    uint64_t rebuilds = list.column->RebuildCount();
    float end = list.scroll->ContentSize().y - kViewHeight;
    if (end < kRows * kRowHeight - kViewHeight) {
        state.SkipWithError("the column did not fit its rows");
        return false;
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
    return true;
}

// The recycling list runs first, then the plain column: each benchmark leaves its heap to the next,
// so their order is part of what they measure.
void BM_RecyclingListScrolledOneViewportPerFrameOver100000Rows(benchmark::State& state) {
    RecyclingList list;
    if (!ScrollOneViewportPerFrame(state, list)) {
        return;
    }
    state.counters["pooled_items"] = static_cast<double>(list.list->Pool().Size());
    state.counters["shown_rows"] =
        static_cast<double>(list.list->BottomItemIndex() - list.list->TopItemIndex() + 1);
}
BENCHMARK(BM_RecyclingListScrolledOneViewportPerFrameOver100000Rows)->Unit(benchmark::kMicrosecond);

void BM_ScrollOneViewportPerFrameOver100000Rows(benchmark::State& state) {
    PlainList list;
    ScrollOneViewportPerFrame(state, list);
}
BENCHMARK(BM_ScrollOneViewportPerFrameOver100000Rows)->Unit(benchmark::kMicrosecond);

void BM_RebuildColumnOf100000Rows(benchmark::State& state) {
    PlainList list;
    for (auto _ : state) {
        list.column->RebuildImmediate();
    }
}
BENCHMARK(BM_RebuildColumnOf100000Rows)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Tovan
