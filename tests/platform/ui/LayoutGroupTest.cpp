// Tests of the horizontal, vertical and grid layout groups.
#include "platform/core/Log.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/UITestScene.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan {
namespace {

using Testing::UITestScene;

// A child's rectangle relative to its group's top-left corner: x to the right, y downwards.
struct Placed {
    float x, y, width, height;
};

// Corner 1 is the top left. World y grows upwards while Placed counts downwards, so the y
// difference is taken the other way round. Offsets come from world corners but width and height
// from the rect itself, so the two share a unit only while the group's world scale is 1.
void ExpectPlaced(SceneObject& group, SceneObject& child, Placed expected) {
    SCOPED_TRACE(child.Name());
    Vector2 groupTopLeft = group.Rect().WorldCorners()[1];
    Vector2 topLeft = child.Rect().WorldCorners()[1];
    EXPECT_NEAR(topLeft.x - groupTopLeft.x, expected.x, 1e-3f);
    EXPECT_NEAR(groupTopLeft.y - topLeft.y, expected.y, 1e-3f);
    EXPECT_NEAR(child.Rect().Width(), expected.width, 1e-3f);
    EXPECT_NEAR(child.Rect().Height(), expected.height, 1e-3f);
}

// googletest builds a new fixture for each test, so tests share no scene. Cases looped over within
// one test do share it, which is why each makes its own group, destroys it and runs a frame before
// the next.
class LayoutGroupTest : public ::testing::Test {
protected:
    UITestScene ui;

    // A 200 x 300 group in the middle of the screen.
    template <typename Group> Group* MakeGroup(SceneObject*& object, Vector2 size = {200, 300}) {
        object = &ui.Root().CreateChild("group");
        object->Rect().SetSizeDelta(size);
        return object->AddComponent<Group>();
    }

    // The size is only what the child starts with; a group that controls an axis replaces it. The
    // count is read before the child is created, so the default names start at child0, and
    // ExpectPlaced shows them in a failure.
    SceneObject& Child(SceneObject& group, Vector2 size, std::string name = {}) {
        SceneObject& child =
            group.CreateChild(name.empty() ? "child" + std::to_string(group.ChildCount()) : name);
        child.Rect().SetSizeDelta(size);
        return child;
    }
};

TEST_F(LayoutGroupTest, VerticalStacksWithPaddingAndSpacing) {
    struct Case {
        const char* name;
        // Alignment moves the stack as one block vertically and each child on its own
        // horizontally. Middle center has 230 - 100 = 130 to spare, so the first child starts at
        // 30 + 65 = 95, and its x is 10 + (170 - 50) / 2 = 70.
        ChildAlignment alignment;
        std::vector<Placed> expected;
    };
    // Padding 10/20/30/40, spacing 5, children 50x20, 60x30, 70x40: inner width 170, used height 100
    // of an inner 230.
    const Case cases[] = {
        {"upper left", ChildAlignment::UpperLeft, {{10, 30, 50, 20}, {10, 55, 60, 30}, {10, 90, 70, 40}}},
        {"upper right",
         ChildAlignment::UpperRight,
         {{130, 30, 50, 20}, {120, 55, 60, 30}, {110, 90, 70, 40}}},
        {"middle center",
         ChildAlignment::MiddleCenter,
         {{70, 95, 50, 20}, {65, 120, 60, 30}, {60, 155, 70, 40}}},
        {"lower left", ChildAlignment::LowerLeft, {{10, 160, 50, 20}, {10, 185, 60, 30}, {10, 220, 70, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = nullptr;
        auto* group = MakeGroup<VerticalLayoutGroup>(object);
        // The order is left, right, top, bottom: the upper right case ends its 50-wide child at
        // 200 - 20 = 180, hence x 130.
        group->padding = {10, 20, 30, 40};
        group->spacing = 5;
        group->childAlignment = c.alignment;
        // A braced list is evaluated left to right, so the children are created, and stacked, in
        // the order written.
        std::vector<SceneObject*> children{&Child(*object, {50, 20}), &Child(*object, {60, 30}),
                                           &Child(*object, {70, 40})};
        // A child's own pivot does not change where its rectangle goes.
        children[1]->Rect().SetPivot({1, 0});
        group->RebuildImmediate();
        for (size_t i = 0; i < children.size(); ++i) {
            ExpectPlaced(*object, *children[i], c.expected[i]);
        }
        ui.scene.Destroy(*object);
        ui.Frame();
    }
}

TEST_F(LayoutGroupTest, ChildrenAreAnchoredAtTheTopLeftWithCentredPositions) {
    SceneObject* object = nullptr;
    auto* group = MakeGroup<VerticalLayoutGroup>(object);
    // Left 10 and top 30 put the centre of the 50 x 20 row at 10 + 25 = 35 across and 30 + 10 = 40
    // down.
    group->padding = {10, 0, 30, 0};
    SceneObject& row = Child(*object, {50, 20});
    // The anchors start at the bottom centre, so the checks below show that the rebuild replaced
    // them and did not merely find them in place.
    row.Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    group->RebuildImmediate();
    EXPECT_EQ(row.Rect().AnchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(row.Rect().AnchorMax(), (Vector2{0, 1}));
    // The centre of a centred-pivot child, y negative downwards: what a list reads to test visibility.
    EXPECT_EQ(row.Rect().AnchoredPosition(), (Vector2{35, -40}));
    EXPECT_EQ(row.Rect().SizeDelta(), (Vector2{50, 20}));
}

TEST_F(LayoutGroupTest, VerticalSizesControlledChildren) {
    struct Case {
        const char* name;
        bool forceExpandHeight;
        // A weight for sharing the spare height: 0 takes none, and -1 behaves as unset, taking a
        // share only when the group force-expands.
        float flexible[3];
        // Preferred height plus the child's share of 170. Weights 1, 0, 3 give 42.5, 0 and 127.5,
        // so 62.5, 30 and 167.5; force expand adds 170 / 3 = 56.6667 to each.
        float expectedHeights[3];
        float expectedTops[3];
    };
    // Group 200 x 300, padding 10 all round, spacing 10: inner 180 x 280; preferred heights 20, 30,
    // 40 and spacing use 110, leaving 170 to share.
    const Case cases[] = {
        {"preferred only", false, {-1, -1, -1}, {20, 30, 40}, {10, 40, 80}},
        {"flexible shares", false, {1, 0, 1}, {105, 30, 125}, {10, 125, 165}},
        {"flexible weights", false, {1, 0, 3}, {62.5f, 30, 167.5f}, {10, 82.5f, 122.5f}},
        {"force expand", true, {-1, -1, -1}, {76.6667f, 86.6667f, 96.6667f}, {10, 96.6667f, 193.3333f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = nullptr;
        auto* group = MakeGroup<VerticalLayoutGroup>(object);
        group->padding = {10, 10, 10, 10};
        group->spacing = 10;
        group->controlChildWidth = true;
        group->controlChildHeight = true;
        // Force-expanding the controlled width is what makes each child fill the inner 180, since
        // the elements set no preferred width.
        group->childForceExpandWidth = true;
        group->childForceExpandHeight = c.forceExpandHeight;
        const float preferred[3] = {20, 30, 40};
        std::vector<SceneObject*> children;
        for (int i = 0; i < 3; ++i) {
            SceneObject& child = Child(*object, {5, 5});
            auto* element = child.AddComponent<LayoutElement>();
            element->preferredHeight = preferred[i];
            element->flexibleHeight = c.flexible[i];
            children.push_back(&child);
        }
        group->RebuildImmediate();
        for (int i = 0; i < 3; ++i) {
            ExpectPlaced(*object, *children[static_cast<size_t>(i)],
                         {10, c.expectedTops[i], 180, c.expectedHeights[i]});
        }
        ui.scene.Destroy(*object);
        ui.Frame();
    }
}

TEST_F(LayoutGroupTest, ShortOfRoomChildrenShrinkTowardsTheirMinimum) {
    SceneObject* object = nullptr;
    auto* group = MakeGroup<VerticalLayoutGroup>(object, {100, 90});
    group->controlChildHeight = true;
    std::vector<SceneObject*> children;
    for (int i = 0; i < 3; ++i) {
        SceneObject& child = Child(*object, {100, 5});
        // The room lies between the total minimum and the total preferred height, so each child
        // gets its minimum plus the same fraction of its range: (90 - 30) / (150 - 30) = 0.5.
        auto* element = child.AddComponent<LayoutElement>();
        element->minHeight = 10;
        element->preferredHeight = 50;
        children.push_back(&child);
    }
    group->RebuildImmediate();
    // Minimums 30, preferred 150, room 90: each gives up half of its 40 above the minimum.
    for (int i = 0; i < 3; ++i) {
        ExpectPlaced(*object, *children[static_cast<size_t>(i)], {0, 30.0f * static_cast<float>(i), 100, 30});
    }
}

TEST_F(LayoutGroupTest, HorizontalAlignsAndReverses) {
    struct Case {
        const char* name;
        // Along the row, alignment shifts both children together; across it, each is placed by its
        // own height. Middle center starts at (200 - 80) / 2 = 60, with y (100 - 20) / 2 = 40 for
        // the first child and (100 - 50) / 2 = 25 for the second.
        ChildAlignment alignment;
        bool reverse;
        Placed first, second;
    };
    // Group 200 x 100, spacing 10, children 40x20 and 30x50: the row is 80 wide.
    const Case cases[] = {
        {"upper left", ChildAlignment::UpperLeft, false, {0, 0, 40, 20}, {50, 0, 30, 50}},
        {"middle center", ChildAlignment::MiddleCenter, false, {60, 40, 40, 20}, {110, 25, 30, 50}},
        {"lower right", ChildAlignment::LowerRight, false, {120, 80, 40, 20}, {170, 50, 30, 50}},
        {"reversed", ChildAlignment::UpperLeft, true, {40, 0, 40, 20}, {0, 0, 30, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = nullptr;
        auto* group = MakeGroup<HorizontalLayoutGroup>(object, {200, 100});
        group->spacing = 10;
        group->childAlignment = c.alignment;
        // Reversing places the last child first: the second goes to x 0 and the first to 30 + 10 =
        // 40.
        group->reverseArrangement = c.reverse;
        SceneObject& first = Child(*object, {40, 20});
        SceneObject& second = Child(*object, {30, 50});
        group->RebuildImmediate();
        ExpectPlaced(*object, first, c.first);
        ExpectPlaced(*object, second, c.second);
        ui.scene.Destroy(*object);
        ui.Frame();
    }
}

TEST_F(LayoutGroupTest, HorizontalStretchesControlledChildrenAcross) {
    SceneObject* object = nullptr;
    auto* group = MakeGroup<HorizontalLayoutGroup>(object, {200, 100});
    group->padding = {5, 5, 10, 10};
    group->controlChildHeight = true;
    group->childForceExpandHeight = true;
    group->controlChildWidth = true;
    group->childForceExpandWidth = true;
    // Without a LayoutElement a controlled child counts as preferring width 0; its 1 x 1 rectangle
    // is not consulted. So it ends up with 75 from the spare, and the other child with 40 + 75 =
    // 115.
    SceneObject& first = Child(*object, {1, 1});
    SceneObject& second = Child(*object, {1, 1});
    second.AddComponent<LayoutElement>()->preferredWidth = 40;
    group->RebuildImmediate();
    // 190 inner, 40 preferred: the 150 spare is shared equally.
    ExpectPlaced(*object, first, {5, 10, 75, 80});
    ExpectPlaced(*object, second, {80, 10, 115, 80});
}

TEST_F(LayoutGroupTest, GridFillsCellsFromTheStartCorner) {
    struct Case {
        const char* name;
        // The corner where filling starts, not where the block of cells sits: from the lower
        // right, child 0 takes column 2 of row 2, at x 10 + 2 x 60 = 130 and y 20 + 2 x 45 = 110,
        // and child 6 ends up in the top row.
        GridLayoutGroup::Corner corner;
        // Horizontal finishes a row before starting the next, Vertical a column. With two rows
        // filled row by row, 7 children need 4 columns, so child 6 is in row 1, column 2: x 10 + 2
        // x 60 = 130, y 20 + 45 = 65.
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        // Columns or rows, depending on the constraint. The flexible case leaves it 0 and lets the
        // width decide: three cells take 170 of the inner 190, four would need 230.
        int count;
        // Top-left corners of children 0, 1 and 6.
        Placed first, second, seventh;
    };
    using G = GridLayoutGroup;
    // 7 children of 50x40 cells, spacing 10 x 5, padding left 10 and top 20, in a 200 x 300 group.
    const Case cases[] = {
        {"three columns",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         3,
         {10, 20, 50, 40},
         {70, 20, 50, 40},
         {10, 110, 50, 40}},
        {"flexible fits three",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         0,
         {10, 20, 50, 40},
         {70, 20, 50, 40},
         {10, 110, 50, 40}},
        {"two rows, column by column",
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         G::Constraint::FixedRowCount,
         2,
         {10, 20, 50, 40},
         {10, 65, 50, 40},
         {190, 20, 50, 40}},
        {"three columns from the lower right",
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         3,
         {130, 110, 50, 40},
         {70, 110, 50, 40},
         {130, 20, 50, 40}},
        {"two rows filled row by row",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedRowCount,
         2,
         {10, 20, 50, 40},
         {70, 20, 50, 40},
         {130, 65, 50, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = nullptr;
        auto* grid = MakeGroup<GridLayoutGroup>(object);
        grid->padding = {10, 0, 20, 0};
        grid->cellSize = {50, 40};
        grid->spacing = {10, 5};
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        std::vector<SceneObject*> children;
        // Seven children leave the last row or column part filled in each case. A fixed count is
        // kept even when the cells do not fit: filled column by column, child 6 starts at x 190
        // and reaches past the group's edge at 200.
        for (int i = 0; i < 7; ++i) {
            children.push_back(&Child(*object, {5, 5}));
        }
        grid->RebuildImmediate();
        ExpectPlaced(*object, *children[0], c.first);
        ExpectPlaced(*object, *children[1], c.second);
        ExpectPlaced(*object, *children[6], c.seventh);
        ui.scene.Destroy(*object);
        ui.Frame();
    }
}

TEST_F(LayoutGroupTest, ACentredGridAlignedAsFullRowsStartsAShortListInItsFirstColumn) {
    // A 200 x 300 group, padding left 10: three 50-wide cells with 10 between fit (170 of 190),
    // so a centred full row starts at 10 + (190 - 170) / 2 = 20.
    struct Case {
        const char* name;
        // When set, a short row is aligned as if it were full, so one cell starts at 20; when not,
        // the cell is centred by itself at 10 + (190 - 50) / 2 = 80.
        bool alignAsFullRows;
        int children;
        float firstX;
    };
    const Case cases[] = {
        {"a full row, centred", false, 3, 20},
        {"one cell, centred on its own", false, 1, 80},
        {"one cell, in the first column", true, 1, 20},
        {"a full row aligned as full rows", true, 3, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = nullptr;
        auto* grid = MakeGroup<GridLayoutGroup>(object);
        grid->padding = {10, 0, 0, 0};
        grid->cellSize = {50, 40};
        grid->spacing = {10, 5};
        grid->childAlignment = ChildAlignment::UpperCenter;
        grid->alignAsFullRows = c.alignAsFullRows;
        std::vector<SceneObject*> children;
        for (int i = 0; i < c.children; ++i) {
            children.push_back(&Child(*object, {5, 5}));
        }
        grid->RebuildImmediate();
        ExpectPlaced(*object, *children[0], {c.firstX, 0, 50, 40});
        ui.scene.Destroy(*object);
        ui.Frame();
    }
}

TEST_F(LayoutGroupTest, AGridThatWidensItsCellsFillsTheRowBetweenItsPaddings) {
    // Padding 10 and 20 leave 170 of the group's width. Cells of at least 50 with 10 between:
    // three fit, each (170 - 2 x 10) / 3 = 50 wide; of at least 60 only two, each 80 wide; of at
    // least 200 one, which keeps its own width, centred over the row.
    struct Case {
        // Fitting counts one gap per cell: (170 + 10) / (60 + 10) is 2.57, so two columns, each
        // (170 - 10) / 2 = 80 wide. The 200-wide cell starts at 10 + (170 - 200) / 2 = -5, so it
        // overhangs the row on both sides.
        float leastWidth;
        Placed second;
        Placed fourth;
    };
    const Case cases[] = {
        {50, {70, 0, 50, 40}, {10, 45, 50, 40}},
        {60, {100, 0, 80, 40}, {100, 45, 80, 40}},
        {200, {-5, 45, 200, 40}, {-5, 135, 200, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leastWidth);
        SceneObject* object = nullptr;
        auto* grid = MakeGroup<GridLayoutGroup>(object);
        grid->padding = {10, 20, 0, 0};
        grid->cellSize = {c.leastWidth, 40};
        grid->spacing = {10, 5};
        grid->childAlignment = ChildAlignment::UpperCenter;
        grid->widenCellsToFill = true;
        std::vector<SceneObject*> children;
        for (int i = 0; i < 4; ++i) {
            children.push_back(&Child(*object, {5, 5}));
        }
        grid->RebuildImmediate();
        ExpectPlaced(*object, *children[1], c.second);
        ExpectPlaced(*object, *children[3], c.fourth);
        ui.scene.Destroy(*object);
        ui.Frame();
    }
}

TEST_F(LayoutGroupTest, AGridThatKeepsItsCellShapeGrowsItsRowsAsItWidens) {
    // 170 of the width between the paddings: cells of at least 60 x 30 fit two to a row, widened
    // to 80 and so grown to 40 high; the four children take two rows, which the group's height
    // fits. Without the shape kept, the rows stay 30 high.
    struct Case {
        bool keepShape;
        Placed fourth;
        float height;
    };
    const Case cases[] = {
        {true, {100, 8 + 40 + 5, 80, 40}, 8 + 2 * 40 + 5 + 4},
        {false, {100, 8 + 30 + 5, 80, 30}, 8 + 2 * 30 + 5 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepShape);
        SceneObject* object = nullptr;
        auto* grid = MakeGroup<GridLayoutGroup>(object);
        grid->padding = {10, 20, 8, 4};
        grid->cellSize = {60, 30};
        grid->spacing = {10, 5};
        grid->widenCellsToFill = true;
        // Scales the row height by the widening, 30 x 80 / 60 = 40. The fitted height adds up the
        // rows as grown, so it depends on this result.
        grid->keepCellShape = c.keepShape;
        grid->fitHeightToContent = true;
        std::vector<SceneObject*> children;
        for (int i = 0; i < 4; ++i) {
            children.push_back(&Child(*object, {5, 5}));
        }
        grid->RebuildImmediate();
        ExpectPlaced(*object, *children[3], c.fourth);
        EXPECT_FLOAT_EQ(object->Rect().Height(), c.height);
        ui.scene.Destroy(*object);
        ui.Frame();
    }
}

TEST_F(LayoutGroupTest, GridFitsItsHeightToItsRows) {
    SceneObject* object = nullptr;
    auto* grid = MakeGroup<GridLayoutGroup>(object);
    grid->padding = {10, 0, 20, 15};
    grid->cellSize = {50, 40};
    grid->spacing = {10, 5};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->fitHeightToContent = true;
    for (int i = 0; i < 7; ++i) {
        Child(*object, {5, 5});
    }
    grid->RebuildImmediate();
    // Three rows: 20 + 3 x 40 + 2 x 5 + 15.
    EXPECT_FLOAT_EQ(object->Rect().Height(), 165);
    EXPECT_FLOAT_EQ(object->Rect().Width(), 200);
}

TEST_F(LayoutGroupTest, GridWithAConstraintBelowOneIsLoggedAndUsesOne) {
    // Created before the rebuild so that the warning is logged while the capture exists.
    LogCapture log;
    SceneObject* object = nullptr;
    auto* grid = MakeGroup<GridLayoutGroup>(object);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Zero columns could hold no children, so the grid works with one: the second child lands
    // below the first, at y 40 with no spacing.
    grid->constraintCount = 0;
    grid->cellSize = {50, 40};
    SceneObject& first = Child(*object, {5, 5});
    SceneObject& second = Child(*object, {5, 5});
    grid->RebuildImmediate();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[GridLayoutGroup]"));
    ExpectPlaced(*object, first, {0, 0, 50, 40});
    ExpectPlaced(*object, second, {0, 40, 50, 40});
}

TEST_F(LayoutGroupTest, InactiveAndIgnoredChildrenAreSkipped) {
    SceneObject* object = nullptr;
    auto* group = MakeGroup<VerticalLayoutGroup>(object);
    group->spacing = 10;
    SceneObject& first = Child(*object, {50, 20});
    SceneObject& hidden = Child(*object, {50, 20});
    hidden.SetActive(false);
    SceneObject& ignored = Child(*object, {50, 20});
    ignored.AddComponent<LayoutElement>()->ignoreLayout = true;
    ignored.Rect().SetAnchoredPosition({7, 8});
    SceneObject& last = Child(*object, {50, 20});
    group->RebuildImmediate();
    ExpectPlaced(*object, first, {0, 0, 50, 20});
    // 20 + 10 = 30: skipped children take neither height nor spacing.
    ExpectPlaced(*object, last, {0, 30, 50, 20});
    EXPECT_EQ(ignored.Rect().AnchoredPosition(), (Vector2{7, 8}));

    // Showing the hidden child makes room for it at the next layout step.
    hidden.SetActive(true);
    ui.Frame();
    ExpectPlaced(*object, hidden, {0, 30, 50, 20});
    ExpectPlaced(*object, last, {0, 60, 50, 20});
}

TEST_F(LayoutGroupTest, FitsItsHeightToTheContentAndGrowsWithNewChildren) {
    SceneObject* object = nullptr;
    auto* group = MakeGroup<VerticalLayoutGroup>(object, {200, 10});
    // The pivot is the point that stays put when the height changes, so it goes to the top edge
    // before the first fit.
    object->Rect().SetPivot({0.5f, 1});
    group->padding = {0, 0, 5, 15};
    group->spacing = 10;
    group->fitHeightToContent = true;
    Child(*object, {50, 20});
    Child(*object, {50, 30});
    // Read after the pivot is set and before the first layout, so the later comparison covers both
    // resizes.
    Vector2 top = object->Rect().WorldCorners()[1];
    ui.Frame();
    EXPECT_FLOAT_EQ(object->Rect().Height(), 5 + 20 + 10 + 30 + 15);
    EXPECT_FLOAT_EQ(object->Rect().Width(), 200);
    Child(*object, {50, 40});
    ui.Frame();
    EXPECT_FLOAT_EQ(object->Rect().Height(), 5 + 20 + 10 + 30 + 10 + 40 + 15);
    // With its pivot at the top the group grows downwards.
    EXPECT_EQ(object->Rect().WorldCorners()[1], top);
    // Setting its own height must not make the group ask for another layout, or it would rebuild
    // on and on.
    EXPECT_FALSE(ui.scene.HasPendingLayout());
}

TEST_F(LayoutGroupTest, ChangesWaitForTheLayoutStepUnlessRebuiltAtOnce) {
    SceneObject* object = nullptr;
    auto* group = MakeGroup<VerticalLayoutGroup>(object);
    // Runs the layout the new group asked for, so the count taken next is a settled baseline.
    ui.Frame();
    uint64_t before = group->RebuildCount();
    Child(*object, {50, 20});
    SceneObject& second = Child(*object, {50, 20});
    EXPECT_TRUE(group->IsDirty());
    EXPECT_TRUE(ui.scene.HasPendingLayout());
    // Not placed yet: still where it was made.
    EXPECT_EQ(second.Rect().AnchoredPosition(), (Vector2{0, 0}));
    ui.scene.RunLayout();
    EXPECT_EQ(group->RebuildCount(), before + 1);
    ExpectPlaced(*object, second, {0, 20, 50, 20});

    SceneObject& third = Child(*object, {50, 20});
    // Counts as a rebuild itself and clears the request, so the frame that follows adds none:
    // before + 2 in total.
    group->RebuildImmediate();
    ExpectPlaced(*object, third, {0, 40, 50, 20});
    EXPECT_FALSE(group->IsDirty());
    EXPECT_FALSE(ui.scene.HasPendingLayout());
    ui.Frame();
    EXPECT_EQ(group->RebuildCount(), before + 2);
}

TEST_F(LayoutGroupTest, RebuildsOnlyWhenSomethingChanged) {
    SceneObject* object = nullptr;
    auto* group = MakeGroup<VerticalLayoutGroup>(object);
    group->controlChildWidth = true;
    group->childForceExpandWidth = true;
    SceneObject& child = Child(*object, {50, 20});
    Child(*object, {50, 20});
    ui.Frame();
    uint64_t count = group->RebuildCount();
    EXPECT_EQ(count, 1u);

    struct Step {
        const char* name;
        std::function<void()> change;
        // True when the step can change where children go or how large they are. Moving the group
        // cannot, because children are placed relative to it.
        bool rebuilds;
    };
    // The steps build on one another in one scene, so their order matters: the child is
    // deactivated last because earlier steps need it active. The new setting is a plain field
    // write with no SetDirty call, and must be noticed all the same.
    const Step steps[] = {
        {"idle frames", [] {}, false},
        {"moving the group",
         [&] {
             object->Rect().SetAnchoredPosition({30, -40});
         },
         false},
        {"resizing the group",
         [&] {
             object->Rect().SetSizeDelta({220, 300});
         },
         true},
        {"a child changing height",
         [&] {
             // This sets the width back to 50 too, so the group has to stretch the child again;
             // that write of its own must not count as a new change.
             child.Rect().SetSizeDelta({50, 35});
         },
         true},
        {"a new setting", [&] { group->spacing = 4; }, true},
        {"reordering", [&] { child.SetAsLastSibling(); }, true},
        {"deactivating a child", [&] { child.SetActive(false); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Several frames, so a group that keeps rebuilding after one change would push the count
        // past the one rebuild allowed.
        for (int frame = 0; frame < 5; ++frame) {
            ui.Frame();
        }
        EXPECT_EQ(group->RebuildCount(), count + (step.rebuilds ? 1 : 0));
        EXPECT_FALSE(ui.scene.HasPendingLayout());
        count = group->RebuildCount();
    }
}

TEST_F(LayoutGroupTest, DisabledGroupCatchesUpWhenEnabled) {
    SceneObject* object = nullptr;
    auto* group = MakeGroup<VerticalLayoutGroup>(object);
    ui.Frame();
    group->SetEnabled(false);
    Child(*object, {50, 20});
    SceneObject& second = Child(*object, {50, 20});
    ui.Frame();
    EXPECT_FALSE(ui.scene.HasPendingLayout());
    EXPECT_EQ(second.Rect().AnchoredPosition(), (Vector2{0, 0}));
    // Enabling has to request a layout by itself, as nothing else changes after the children were
    // added.
    group->SetEnabled(true);
    ui.Frame();
    ExpectPlaced(*object, second, {0, 20, 50, 20});
}

TEST_F(LayoutGroupTest, NestedGroupsSizeRowsToTheirContent) {
    SceneObject* object = nullptr;
    auto* column = MakeGroup<VerticalLayoutGroup>(object);
    column->controlChildWidth = true;
    column->controlChildHeight = true;
    column->childForceExpandWidth = true;
    column->spacing = 10;
    std::vector<SceneObject*> cells;
    for (int row = 0; row < 2; ++row) {
        // The 10 x 10 start size is replaced on both axes: the width by the column's 200, the
        // height by what the row's own group asks for.
        SceneObject& line = Child(*object, {10, 10}, "row" + std::to_string(row));
        auto* group = line.AddComponent<HorizontalLayoutGroup>();
        group->padding = {5, 5, 5, 5};
        group->spacing = 4;
        cells.push_back(&Child(line, {30, 25}));
        cells.push_back(&Child(line, {20, 25}));
    }
    // One call on the outer group also places the cells inside the rows, which are checked below
    // before a frame has run.
    column->RebuildImmediate();
    // Each row asks for its cells' height plus its padding: 35.
    ExpectPlaced(*object, *object->Child(0), {0, 0, 200, 35});
    ExpectPlaced(*object, *object->Child(1), {0, 45, 200, 35});
    ExpectPlaced(*object, *cells[3], {5 + 30 + 4, 45 + 5, 20, 25});
    ui.Frame();
    EXPECT_FALSE(ui.scene.HasPendingLayout());
    // Sizing the rows and laying out their cells must not send the column round again.
    EXPECT_EQ(column->RebuildCount(), 1u);
}

TEST_F(LayoutGroupTest, LayoutElementChangesAskTheParentGroup) {
    SceneObject* object = nullptr;
    auto* group = MakeGroup<VerticalLayoutGroup>(object);
    group->controlChildHeight = true;
    SceneObject& first = Child(*object, {50, 20});
    auto* element = first.AddComponent<LayoutElement>();
    element->preferredHeight = 20;
    // It has no LayoutElement, so its controlled height is 0 throughout and its y shows the height
    // of the first child.
    SceneObject& second = Child(*object, {50, 20});
    ui.Frame();
    ExpectPlaced(*object, second, {0, 20, 50, 0});
    element->preferredHeight = 45;
    // The field is written directly, so SetDirty passes the change on to the parent group, which
    // the next frame rebuilds.
    element->SetDirty();
    ui.Frame();
    ExpectPlaced(*object, first, {0, 0, 50, 45});
    ExpectPlaced(*object, second, {0, 45, 50, 0});
    // A disabled element no longer counts: the first child's height falls to 0 and the second
    // moves up to y 0.
    element->SetEnabled(false);
    ui.Frame();
    ExpectPlaced(*object, second, {0, 0, 50, 0});
}

TEST_F(LayoutGroupTest, ClonedGroupLaysOutItsOwnChildren) {
    SceneObject* object = nullptr;
    auto* group = MakeGroup<VerticalLayoutGroup>(object);
    group->spacing = 7;
    Child(*object, {50, 20});
    Child(*object, {50, 20});
    group->RebuildImmediate();
    SceneObject& copy = object->Clone(&ui.Root(), "copy");
    // Joins the two cloned children as index 2, so it goes to 2 x (20 + 7) = 54. Only a frame is
    // run afterwards, so the copy's group must ask for its own layout.
    Child(copy, {50, 20});
    ui.Frame();
    ExpectPlaced(copy, *copy.Child(2), {0, 54, 50, 20});
    EXPECT_EQ(copy.GetComponent<VerticalLayoutGroup>()->spacing, 7);
}

} // namespace
} // namespace Tovan
