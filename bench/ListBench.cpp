// CPU cost of a recycling list of 100,000 rows scrolled by one viewport a frame: every frame hands
// all the shown items back to the pool and sets the rows of the next screen up with them.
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

// A phone-sized canvas with a full-height list whose column fits its 100,000 placeholders.
struct RecyclingList {
    Scene scene;
    ScrollView* scroll = nullptr;
    VerticalLayoutGroup* column = nullptr;
    std::unique_ptr<RecyclableListHandler<int>> list;

    RecyclingList() {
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
        scroll->content = &content;
        SceneObject& row = root.CreateChild("row");
        row.Rect().SetSizeDelta({1000, kRowHeight});
        row.AddComponent<UIImage>();
        auto* rowTemplate = row.AddComponent<BenchRow>();
        row.SetActive(false);
        std::vector<int> data(kRows);
        std::iota(data.begin(), data.end(), 0);
        list = std::make_unique<RecyclableListHandler<int>>(std::move(data), *rowTemplate, content, *scroll);
        list->Setup({});
        scene.RunFrame(1.0f / 60.0f);
    }
};

void BM_RecyclingListScrolledOneViewportPerFrameOver100000Rows(benchmark::State& state) {
    RecyclingList list;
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
    state.counters["pooled_items"] = static_cast<double>(list.list->Pool().Size());
    state.counters["shown_rows"] =
        static_cast<double>(list.list->BottomItemIndex() - list.list->TopItemIndex() + 1);
}
BENCHMARK(BM_RecyclingListScrolledOneViewportPerFrameOver100000Rows)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Tovan
