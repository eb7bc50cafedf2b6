// Expandable lists in a real scroll view: visible rows while scrolling, expanding and collapsing
// with the grown row centred, the content's ends, one expanded row at a time, and the scroll view
// switched off while a row animates.
#include "ui/ExpandableListHandler.h"

#include "platform/ui/UIMask.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/UITestScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tovan {
namespace {

using Testing::UITestScene;

// Runs an expandable list inside a scroll view and compares row heights, scroll offset and shown
// items as frames advance. ExpandScene builds the viewport, the content, a row template and the
// list, then runs one frame so that the layout is ready. A test asks for an expansion or a
// collapse, steps through it with Animate and reads the settled result. Item gives the item shown
// in a row, or null when the row is out of view, while Row reads the row's placeholder, which
// exists whether or not the row is in view.
constexpr float kDuration = 0.5f;
constexpr float kStep = 0.125f; // four frames make one animation

class DetailRow : public Cloneable<DetailRow, ExpandableListItem<int>> {
public:
    int initializeCount = 0;
    int setupCount = 0;
    int collapsedCount = 0;
    int removedCount = 0;
    int shownData = -1;
    bool shownExpanded = false;

    void Initialize(const int&) override { ++initializeCount; }
    // Items are reused for other rows, so these fields tell what the latest set-up handed over.
    void Setup(const int& dataObject, bool isExpanded) override {
        ++setupCount;
        shownData = dataObject;
        shownExpanded = isExpanded;
    }
    void Collapsed() override { ++collapsedCount; }
    void Removed() override { ++removedCount; }
};

// A 200 x 300 viewport (screen x 100..300, y 50..350) over rows 200 wide and 100 high.
struct ExpandScene {
    UITestScene ui;
    SceneObject* view = nullptr;
    ScrollView* scroll = nullptr;
    SceneObject* content = nullptr;
    std::vector<int> data;
    // Declared after ui, so it is destroyed first: the list may still have to switch the scroll
    // view back on when it goes.
    std::unique_ptr<ExpandableListHandler<int>> list;
    int created = 0;

    explicit ExpandScene(int count = 20) {
        view = &ui.Box("viewport", 200, 200, 200, 300);
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollView>();
        scroll->horizontal = false;
        content = &view->CreateChild("content");
        // Anchor and pivot at the top left make offset 0 the top of the content, and a larger
        // offset moves the rows up.
        content->Rect().SetAnchors({0, 1}, {0, 1});
        content->Rect().SetPivot({0, 1});
        content->Rect().SetSizeDelta({200, 0});
        content->AddComponent<VerticalLayoutGroup>()->fitHeightToContent = true;
        scroll->content = content;
        SceneObject& row = ui.Root().CreateChild("detail");
        row.Rect().SetSizeDelta({200, 100});
        row.AddComponent<UIImage>();
        auto* rowTemplate = row.AddComponent<DetailRow>();
        row.SetActive(false);
        for (int i = 0; i < count; ++i) {
            // Values start at 100 so that a row index handed over in place of its data is noticed.
            data.push_back(100 + i);
        }
        list = std::make_unique<ExpandableListHandler<int>>(data, *rowTemplate, *content, *scroll, kDuration);
        // Connected before Setup so that the first items are counted too.
        list->OnItemCreated = [this](ExpandableListItem<int>&) { ++created; };
        list->Setup();
        ui.Frame(kStep);
    }

    DetailRow* Item(int row) const { return list->GetListItem<DetailRow>(row); }
    const UIRect& Row(int row) const { return list->Placeholders()[row]->Rect(); }

    // Screen y of a row's centre and top edge.
    float CentreY(int row) const {
        auto c = Row(row).WorldCorners();
        return (c[0].y + c[2].y) / 2;
    }
    float TopY(int row) const { return Row(row).WorldCorners()[2].y; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ui.Frame(kStep);
            // Checks after each frame, so an item missing for only part of an animation is caught
            // as well.
            ExpectItemsExactlyInVisibleRows();
        }
    }

    // Runs an animation to its end, checking the rows after every frame.
    void Animate() {
        // A test that has already run a frame of the animation just reaches its end sooner. A
        // failed ASSERT here leaves only this helper, and the calling test goes on.
        Frames(4);
        ASSERT_FALSE(list->IsExpandingOrCollapsing());
        // The settling frame after the end lays the final heights out.
        Frames(1);
    }

    void ExpectItemsExactlyInVisibleRows() const {
        auto v = view->Rect().WorldCorners();
        for (size_t i = 0; i < list->Placeholders().size(); ++i) {
            auto c = list->Placeholders()[i]->Rect().WorldCorners();
            // Strict comparisons: a row that only touches the edge does not count. At offset 100
            // the bottom of row 0 lies at y 350, exactly the viewport's top, and the row has no
            // item.
            bool overlaps = c[0].y < v[2].y && c[2].y > v[0].y;
            int row = static_cast<int>(i);
            DetailRow* item = Item(row);
            // Checked both ways: a visible row without an item fails, and so does an item left
            // behind in a hidden row.
            EXPECT_EQ(item != nullptr, overlaps) << "row " << row;
            if (item != nullptr) {
                EXPECT_EQ(item->Index, row);
                EXPECT_EQ(item->shownData, 100 + row);
                // Stretched over its placeholder, whatever its height.
                EXPECT_EQ(item->Object().Rect().Size(), list->Placeholders()[i]->Rect().Size());
            }
        }
    }
};

constexpr float kViewCentreY = 200;
constexpr float kViewTopY = 350;

TEST(ExpandableListHandlerTest, ShowsItemsOnlyInVisibleRowsWhileScrolling) {
    ExpandScene s;
    EXPECT_EQ(s.list->Placeholders().size(), 20u);
    EXPECT_EQ(s.list->TopItemIndex(), 0);
    EXPECT_EQ(s.list->BottomItemIndex(), 2);
    s.ExpectItemsExactlyInVisibleRows();
    // Offset 301 shows depths 301..601 and so touches four rows, 3 to 6, while 1000 shows just 10
    // to 12. The jumps leave no row in common between some neighbouring offsets.
    const float offsets[] = {50, 100, 1000, 1700, 301, 0};
    for (float y : offsets) {
        SCOPED_TRACE(y);
        // No frame runs before the check, so the items must follow the offset at once.
        s.scroll->SetContentOffset({0, y});
        s.ExpectItemsExactlyInVisibleRows();
    }
    // Four is the most rows that 300 units can touch, so items are reused rather than created for
    // each new row.
    EXPECT_EQ(s.created, 4);
    EXPECT_EQ(s.list->Pool().Size(), 4u);
}

TEST(ExpandableListHandlerTest, ExpandingCentresTheRowWithinTheContentsEnds) {
    struct Case {
        const char* name;
        int row;
        float extra;
        float offset;
    };
    // The offset is the row's centre less half the viewport. Row 5 grown to 200 spans 500..700,
    // giving 600 - 150 = 450. Row 0 would give -50 and is held at 0; row 19 would give 1850 and is
    // held at 2100 - 300 = 1800. Centring the 500 high row would give 600 and cut off its top, so
    // it stops at 500.
    const Case cases[] = {
        {"a row in the middle", 5, 100, 450},
        {"the first row, never above the top", 0, 100, 0},
        {"the last row, never past the end", 19, 100, 1800},
        {"a row taller than the viewport, its top at the viewport's top", 5, 400, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpandScene s;
        // Row 19 starts from the list's end; row 5 starts at offset 0, where it is out of view and
        // has no item yet.
        s.scroll->SetContentOffset({0, c.row >= 19 ? 1700.0f : 0.0f});
        s.ui.Frame(kStep);
        s.list->ExpandListItem(c.row, c.extra);
        EXPECT_TRUE(s.list->IsExpandingOrCollapsing());
        EXPECT_EQ(s.list->ExpandedItemIndex(), c.row);
        s.Animate();
        EXPECT_FLOAT_EQ(s.scroll->ContentOffset().y, c.offset);
        EXPECT_FLOAT_EQ(s.Row(c.row).Height(), 100 + c.extra);
        EXPECT_FLOAT_EQ(s.content->Rect().Height(), 2000 + c.extra);
        EXPECT_FLOAT_EQ(s.list->ExpandedHeight(), 100 + c.extra);
        ASSERT_NE(s.Item(c.row), nullptr);
        EXPECT_TRUE(s.Item(c.row)->IsExpanded);
        // At the two ends the offset is clamped and the row is not centred, so its position is
        // compared only in the other cases.
        if (c.offset != 0 && c.offset != 1800) {
            EXPECT_FLOAT_EQ(c.extra + 100 > 300 ? s.TopY(c.row) : s.CentreY(c.row),
                            c.extra + 100 > 300 ? kViewTopY : kViewCentreY);
        }
    }
}

TEST(ExpandableListHandlerTest, ExpandingAnotherRowCollapsesTheFirstInTheSameAnimation) {
    ExpandScene s;
    s.list->ExpandListItem(2, 100);
    s.Animate();
    EXPECT_FLOAT_EQ(s.scroll->ContentOffset().y, 150);
    EXPECT_FLOAT_EQ(s.CentreY(2), kViewCentreY);
    DetailRow* second = s.Item(2);
    ASSERT_NE(second, nullptr);

    s.list->ExpandListItem(5, 100);
    EXPECT_EQ(s.list->ExpandedItemIndex(), 5);
    // The flag drops when the request is made, before row 2 has begun to shrink.
    EXPECT_FALSE(second->IsExpanded);
    s.Animate();
    // Row 2 shrank above row 5 as it grew: the centring allowed for it.
    EXPECT_FLOAT_EQ(s.Row(2).Height(), 100);
    EXPECT_FLOAT_EQ(s.Row(5).Height(), 200);
    // Row 5 ends at 500..700, so 600 - 150 = 450. Measured with row 2 still 200 high, it would
    // have come out at 550.
    EXPECT_FLOAT_EQ(s.scroll->ContentOffset().y, 450);
    EXPECT_FLOAT_EQ(s.CentreY(5), kViewCentreY);
    EXPECT_FLOAT_EQ(s.content->Rect().Height(), 2100);
    EXPECT_TRUE(s.scroll->Enabled());
}

TEST(ExpandableListHandlerTest, CollapsingCentresTheRowAtItsNormalHeightAndTellsItsItem) {
    ExpandScene s;
    s.list->ExpandListItem(5, 100);
    s.Animate();
    DetailRow* row = s.Item(5);
    ASSERT_NE(row, nullptr);
    row->Collapse();
    EXPECT_TRUE(s.list->IsExpandingOrCollapsing());
    EXPECT_EQ(s.list->ExpandedItemIndex(), -1);
    EXPECT_FALSE(row->IsExpanded);
    // The item is told only once the animation has finished, unlike its IsExpanded flag.
    EXPECT_EQ(row->collapsedCount, 0);
    s.Animate();
    EXPECT_EQ(row->collapsedCount, 1);
    EXPECT_FLOAT_EQ(s.Row(5).Height(), 100);
    // At normal height row 5 spans 500..600, so 550 - 150 = 400.
    EXPECT_FLOAT_EQ(s.scroll->ContentOffset().y, 400);
    EXPECT_FLOAT_EQ(s.CentreY(5), kViewCentreY);

    // Collapsing the last row of a list scrolled to its end keeps the content inside its new end.
    s.scroll->SetContentOffset({0, 1700});
    // Row 19 grows to 1900..2200; its centred offset, 2050 - 150 = 1900, is also the new end, 2200
    // - 300.
    s.list->ExpandListItem(19, 200);
    s.Animate();
    EXPECT_FLOAT_EQ(s.scroll->ContentOffset().y, 1900);
    // Centring the shrunk row would ask for 1950 - 150 = 1800, but content of 2000 ends at 1700.
    s.Item(19)->Collapse();
    s.Animate();
    EXPECT_FLOAT_EQ(s.scroll->ContentOffset().y, 1700);
}

TEST(ExpandableListHandlerTest, RequestsDuringAnAnimationAndCollapsesOfOtherRowsAreIgnored) {
    ExpandScene s;
    s.list->ExpandListItem(1, 100);
    s.ui.Frame(kStep);
    // Row 1 is still growing, so this request is dropped, not queued: row 2 keeps its height after
    // the animation.
    s.list->ExpandListItem(2, 50);
    s.list->CollapseListItem(1, false);
    EXPECT_EQ(s.list->ExpandedItemIndex(), 1);
    s.Animate();
    EXPECT_FLOAT_EQ(s.Row(1).Height(), 200);
    EXPECT_FLOAT_EQ(s.Row(2).Height(), 100);

    s.list->CollapseListItem(2, false);
    // -1 is also what ExpandedItemIndex reports when nothing is expanded; as a row it must be
    // refused. The 20 below is one past the last row.
    s.list->CollapseListItem(-1, false);
    s.list->ExpandListItem(20, 100);
    EXPECT_FALSE(s.list->IsExpandingOrCollapsing());
    EXPECT_EQ(s.list->ExpandedItemIndex(), 1);
}

TEST(ExpandableListHandlerTest, TheUserCannotScrollWhileARowAnimates) {
    ExpandScene s;
    // Returns how far one drag moved the content. The finger travels 15 and then 100 units, and an
    // enabled view follows for 100 of the 115.
    auto drag = [&] {
        float before = s.scroll->ContentOffset().y;
        s.ui.Down(0, {200, 100});
        s.ui.Move(0, {200, 115});
        s.ui.Move(0, {200, 215});
        s.ui.Up(0, {200, 215});
        return s.scroll->ContentOffset().y - before;
    };
    s.list->ExpandListItem(5, 100);
    s.ui.Frame(kStep);
    EXPECT_FALSE(s.scroll->Enabled());
    EXPECT_EQ(drag(), 0);
    s.Animate();
    EXPECT_TRUE(s.scroll->Enabled());
    EXPECT_EQ(drag(), 100);
}

TEST(ExpandableListHandlerTest, ARowAddedOnTopWithAnOldHeightDoesNotMoveTheRowsInView) {
    ExpandScene s;
    s.list->ExpandListItem(5, 100);
    s.Animate();
    // Reset forgets the expansion but leaves row 5's placeholder tall until it is shown again.
    s.list->Reset();
    EXPECT_EQ(s.list->ExpandedItemIndex(), -1);
    EXPECT_EQ(s.scroll->ContentOffset(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(s.Row(5).Height(), 200);
    // With row 5 still 200 high, row 6 spans 700..800, so it is the top row at this offset.
    s.scroll->SetContentOffset({0, 750});
    s.ui.Frame(kStep);
    ASSERT_EQ(s.list->TopItemIndex(), 6);
    float rowSix = s.TopY(6);
    // Row 5 (500..700 deep) comes into view from above and shrinks back to 100.
    s.scroll->SetContentOffset({0, 650});
    s.ui.Frame(kStep);
    EXPECT_FLOAT_EQ(s.Row(5).Height(), 100);
    // Row 5 lost 100 units above the rows in view, and the offset drops by the same amount, from
    // 650 to 550.
    EXPECT_FLOAT_EQ(s.scroll->ContentOffset().y, 550);
    // Row 6 moves down by just the 100 scrolled, from 750 to 650. Without the correction of the
    // offset it would have stayed where it was.
    EXPECT_FLOAT_EQ(s.TopY(6), rowSix - 100);
    s.ExpectItemsExactlyInVisibleRows();
}

TEST(ExpandableListHandlerTest, RefreshTellsEachShownItemWhetherItIsExpanded) {
    ExpandScene s;
    s.list->ExpandListItem(1, 50);
    s.Animate();
    s.data[1] = 101; // unchanged value; the set-up is what is checked
    int before = s.Item(1)->setupCount;
    s.list->Refresh();
    EXPECT_EQ(s.Item(1)->setupCount, before + 1);
    EXPECT_TRUE(s.Item(1)->shownExpanded);
    // Row 1 spans 100..250 and is centred at offset 175 - 150 = 25, so row 0 is still partly in
    // view and has an item to read.
    EXPECT_FALSE(s.Item(0)->shownExpanded);
}

TEST(ExpandableListHandlerTest, DestroyingTheListDuringAnAnimationGivesTheScrollViewBack) {
    ExpandScene s;
    DetailRow* row = s.Item(1);
    s.list->ExpandListItem(1, 100);
    s.ui.Frame(kStep);
    // The animation has run one of its four frames. The item belongs to the scene and outlives the
    // list, which must clear the item's pointer to itself.
    s.list.reset();
    EXPECT_TRUE(s.scroll->Enabled());
    EXPECT_EQ(row->ExpandableListHandler, nullptr);
    row->Expand(50); // no list to ask any more
    // Six frames outlast the whole animation, so a step still bound to the destroyed list would
    // run here.
    for (int frame = 0; frame < 6; ++frame) {
        s.ui.Frame(kStep);
    }
    // Scrolling likewise reaches any listener the list might have left on the scroll view.
    s.scroll->SetContentOffset({0, 400});
    s.ui.Frame(kStep);
}

TEST(ExpandableListHandlerTest, EmptyListShowsNothing) {
    ExpandScene s(0);
    EXPECT_TRUE(s.list->Placeholders().empty());
    s.scroll->SetContentOffset({0, 100});
    // Row 0 is out of range here, so the request must not start an animation.
    s.list->ExpandListItem(0, 100);
    EXPECT_FALSE(s.list->IsExpandingOrCollapsing());
    EXPECT_EQ(s.created, 0);
}

} // namespace
} // namespace Tovan
