// Recycling lists in a real scroll view: which rows hold items while scrolling by drags, flings and
// jumps, data replacement, refresh, caps, clicks and the scroll-to animation.
#include "ui/RecyclableListHandler.h"

#include "platform/core/Log.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/UITestScene.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tovan {
namespace {

using Testing::UITestScene;

// What the lists show: the game lists pictures by pointer, so a changed picture shows on Refresh.
struct Picture {
    int id = 0;
    int progress = 0;
};
using PictureList = RecyclableListHandler<Picture*>;

// A row that remembers what it was told, and writes the order of the calls into a shared journal.
class TestRow : public Cloneable<TestRow, RecyclableListItem<Picture*>> {
public:
    // Set on the template before the list is made, so the items cloned from it write to the same
    // journal. Null turns the journal off.
    std::vector<std::string>* journal = nullptr;
    int initializeCount = 0;
    int setupCount = 0;
    int removedCount = 0;
    int shownIndex = -1;
    int shownProgress = -1;
    std::string shownGlobal;

    // Runs once in an item's life, while Setup runs again for each row the item is given. The
    // separate counters let a test tell a recycled item from a new one.
    void Initialize(Picture* const& picture, const std::any&) override {
        ++initializeCount;
        Write("initialize " + std::to_string(picture->id));
    }
    void Setup(int index, Picture* const& picture, const std::any& globalData) override {
        ++setupCount;
        shownIndex = index;
        shownProgress = picture->progress;
        // The pointer form of any_cast gives null for an empty any or another type instead of
        // throwing. The type must match exactly, so callers pass a std::string and not a literal,
        // which would be read here as no text.
        const auto* text = std::any_cast<std::string>(&globalData);
        shownGlobal = text != nullptr ? *text : "";
        Write("setup " + std::to_string(picture->id));
    }
    void Removed() override {
        ++removedCount;
        // Clears the row so that an item placed again without a Setup fails the index check in
        // ExpectItemsExactlyInVisibleRows.
        shownIndex = -1;
    }

private:
    void Write(std::string line) {
        if (journal != nullptr) {
            journal->push_back(std::move(line));
        }
    }
};

// Column: 200 x 300 viewport (screen x 100..300, y 50..350) over 200 x 100 rows.
// Row: 300 x 200 viewport (screen x 50..350, y 100..300) over 100 x 200 rows scrolling sideways.
// Grid: the column's viewport over two 100 x 100 cells per line.
enum class Shape { Column, Row, Grid };

// A scroll view, its content with a layout group, a row template and the list under test, built
// together for one of the three shapes. Construction only wires them up; Start supplies the global
// data and runs a frame. Members are destroyed in reverse order, so the list goes before the
// pictures, the journal and the scene that it refers to.
struct ListScene {
    UITestScene ui;
    ScrollView* scroll = nullptr;
    SceneObject* view = nullptr;
    SceneObject* content = nullptr;
    LayoutGroup* layout = nullptr;
    TestRow* rowTemplate = nullptr;
    // A deque keeps references to its elements valid on push_back. The lists hold pointers into
    // it, and a vector would leave those dangling when it grew.
    std::deque<Picture> pictures;
    std::vector<std::string> journal;
    std::unique_ptr<PictureList> list;
    int created = 0;

    explicit ListScene(Shape shape = Shape::Column, int count = 20, int maxItems = PictureList::kNoCap) {
        bool sideways = shape == Shape::Row;
        view = &ui.Box("viewport", 200, 200, sideways ? 300.0f : 200.0f, sideways ? 200.0f : 300.0f);
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollView>();
        scroll->horizontal = sideways;
        scroll->vertical = !sideways;
        content = &view->CreateChild("content");
        // Anchor and pivot sit at the top left corner, so the content grows down and to the right
        // from there. Going down the list makes the vertical offset positive, while going right
        // makes the horizontal offset negative.
        content->Rect().SetAnchors({0, 1}, {0, 1});
        content->Rect().SetPivot({0, 1});
        // The size along the scroll axis starts at 0 because the layout group fits it to the rows:
        // 20 rows of 100 give 2000.
        content->Rect().SetSizeDelta(sideways ? Vector2{0, 200} : Vector2{200, 0});
        scroll->content = content;
        Vector2 rowSize{200, 100};
        if (shape == Shape::Column) {
            auto* column = content->AddComponent<VerticalLayoutGroup>();
            column->fitHeightToContent = true;
            layout = column;
        } else if (shape == Shape::Row) {
            auto* row = content->AddComponent<HorizontalLayoutGroup>();
            row->fitWidthToContent = true;
            layout = row;
            rowSize = {100, 200};
        } else {
            auto* grid = content->AddComponent<GridLayoutGroup>();
            // Two 100-wide cells fill the 200-wide viewport, so row index i lies on line i / 2.
            grid->cellSize = {100, 100};
            grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = 2;
            grid->fitHeightToContent = true;
            layout = grid;
            rowSize = {100, 100};
        }
        SceneObject& templateObject = ui.Root().CreateChild("row");
        templateObject.Rect().SetSizeDelta(rowSize);
        templateObject.AddComponent<UIImage>();
        templateObject.AddComponent<UIButton>();
        rowTemplate = templateObject.AddComponent<TestRow>();
        rowTemplate->journal = &journal;
        // The template stays in the scene but inactive, so it is not seen as a row. RowsInScene
        // includes inactive objects in its search and subtracts this one.
        templateObject.SetActive(false);
        list = std::make_unique<PictureList>(MakePictures(count), maxItems, *rowTemplate, *content, *scroll);
        // Installed before Start, so the items made for the first screen are counted too. The
        // callback captures this, so a ListScene must not be moved or copied once built.
        list->OnListItemCreated = [this](RecyclableListItem<Picture*>&) {
            ++created;
            journal.push_back("created");
        };
    }

    // Pictures with ids following those made so far; their addresses stay valid.
    std::vector<Picture*> MakePictures(int count) {
        std::vector<Picture*> result;
        for (int i = 0; i < count; ++i) {
            // The id is the number of pictures made so far. With the default 20 in the
            // constructor, the first later batch starts at id 20.
            pictures.push_back({static_cast<int>(pictures.size()), 0});
            result.push_back(&pictures.back());
        }
        return result;
    }

    void Start() {
        // The text is wrapped as a std::string, the exact type that TestRow::Setup looks for.
        list->Setup(std::string("global"));
        ui.Frame();
    }

    TestRow* Item(int row) const { return list->GetListItem<TestRow>(row); }

    // The rows holding an item, in order.
    std::vector<int> ShownRows() const {
        std::vector<int> rows;
        for (size_t i = 0; i < list->Placeholders().size(); ++i) {
            if (Item(static_cast<int>(i)) != nullptr) {
                rows.push_back(static_cast<int>(i));
            }
        }
        return rows;
    }

    // Every active row whose rectangle overlaps the viewport on screen holds an item set up for it,
    // and no other row holds one.
    void ExpectItemsExactlyInVisibleRows() const {
        // Works out the expected rows from screen rectangles alone, independently of the list's
        // own arithmetic, so it holds for the three shapes and at whatever offset the scroll view
        // ends up with.
        auto v = view->Rect().WorldCorners();
        for (size_t i = 0; i < list->Placeholders().size(); ++i) {
            const SceneObject& placeholder = *list->Placeholders()[i];
            auto c = placeholder.Rect().WorldCorners();
            // Corners 0 and 2 are diagonal opposites, the lower left and upper right. The
            // comparisons are strict, so a row that merely touches the viewport's edge does not
            // count: at offset 100, row 0 ends exactly at the top edge and must be empty.
            bool overlaps = placeholder.ActiveSelf() && c[0].x < v[2].x && c[2].x > v[0].x &&
                            c[0].y < v[2].y && c[2].y > v[0].y;
            int row = static_cast<int>(i);
            TestRow* item = Item(row);
            EXPECT_EQ(item != nullptr, overlaps) << "row " << row;
            // Catches a second item left under the same placeholder, which looking up one item per
            // row could miss.
            EXPECT_LE(placeholder.ChildCount(), 1u) << "row " << row;
            if (item != nullptr) {
                // shownIndex comes from the last Setup call and Index from the list's own
                // bookkeeping; both must agree with the placeholder's position.
                EXPECT_EQ(item->shownIndex, row);
                EXPECT_EQ(item->Index, row);
            }
        }
    }

    int TotalRemoved() const {
        int total = 0;
        // The pool's Items() covers the items in use as well as those waiting, so the sum does not
        // drop when an item is handed out again.
        for (const ObjectPoolItem* poolItem : list->Pool().Items()) {
            total += poolItem->Object().GetComponent<TestRow>()->removedCount;
        }
        return total;
    }

    // Every row component in the scene apart from the template: the items ever made.
    size_t RowsInScene() const { return ui.scene.FindObjectsOfType<TestRow>(true).size() - 1; }

    // Runs a routine on the scroll view's component, as a screen would.
    void Run(Routine routine) { scroll->StartRoutine(std::move(routine)); }
};

// Both ends are included: Range(1, 3) is 1, 2, 3. A last below first gives an empty result.
std::vector<int> Range(int first, int last) {
    std::vector<int> rows;
    for (int i = first; i <= last; ++i) {
        rows.push_back(i);
    }
    return rows;
}

TEST(RecyclableListHandlerTest, OnlyRowsOverlappingTheViewportHoldItems) {
    struct Case {
        const char* name;
        Shape shape;
        Vector2 offset;
        int first, last;
    };
    const Case cases[] = {
        {"column at the top", Shape::Column, {0, 0}, 0, 2},
        {"column half a row down", Shape::Column, {0, 50}, 0, 3},
        {"column one row down", Shape::Column, {0, 100}, 1, 3},
        {"column at the end", Shape::Column, {0, 1700}, 17, 19},
        {"row at the start", Shape::Row, {0, 0}, 0, 2},
        {"row one and a half columns on", Shape::Row, {-150, 0}, 1, 4},
        {"grid at the top", Shape::Grid, {0, 0}, 0, 5},
        {"grid one and a half lines down", Shape::Grid, {0, 150}, 2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forty cells at two per line make 20 lines, so the grid's content is as long as that of
        // the other shapes.
        ListScene s(c.shape, c.shape == Shape::Grid ? 40 : 20);
        s.Start();
        // No frame runs before the checks: the list must move its items during the offset change
        // itself.
        s.scroll->SetContentOffset(c.offset);
        EXPECT_EQ(s.ShownRows(), Range(c.first, c.last));
        s.ExpectItemsExactlyInVisibleRows();
        EXPECT_EQ(s.Item(c.first)->shownGlobal, "global");
    }
}

TEST(RecyclableListHandlerTest, DraggingByOneRowHandsOneItemOverToTheNewRow) {
    ListScene s;
    s.Start();
    EXPECT_EQ(s.created, 3);
    // A new item is announced, initialised and set up, in that order.
    EXPECT_EQ((std::vector<std::string>(s.journal.begin(), s.journal.begin() + 3)),
              (std::vector<std::string>{"created", "initialize 0", "setup 0"}));
    TestRow* top = s.Item(0);
    s.journal.clear();
    // Up by 100 after the drag starts: the content scrolls down by exactly one row.
    s.ui.Down(0, {200, 200});
    // These 15 units start the drag without scrolling; the next move's 100 are what the content
    // follows.
    s.ui.Move(0, {200, 215});
    s.ui.Move(0, {200, 315});
    s.ui.Up(0, {200, 315});
    EXPECT_FLOAT_EQ(s.scroll->ContentOffset().y, 100);
    EXPECT_EQ(s.ShownRows(), Range(1, 3));
    // The item that left row 0 now serves row 3. It has to be handed back before row 3 asks for
    // one, otherwise the pool would be empty and a fourth item would be made.
    EXPECT_EQ(s.Item(3), top);
    EXPECT_EQ(top->removedCount, 1);
    EXPECT_EQ(top->initializeCount, 1);
    EXPECT_EQ(s.TotalRemoved(), 1);
    EXPECT_EQ(s.created, 3);
    EXPECT_EQ(s.journal, (std::vector<std::string>{"setup 3"}));
}

TEST(RecyclableListHandlerTest, JumpPastAScreenHandsEveryItemBackAndRefillsFromTheFirstVisibleRow) {
    struct Case {
        const char* name;
        Shape shape;
        Vector2 far;
        int first, last;
    };
    // A jump beyond 300 leaves no row in common with the first screen. The 301 case is the
    // tightest: it covers 301 to 601, which is rows 3 to 6, so it also needs one item more than
    // the three shown at the start.
    const Case cases[] = {
        {"column", Shape::Column, {0, 1000}, 10, 12},
        {"column, just past a screen", Shape::Column, {0, 301}, 3, 6},
        {"row", Shape::Row, {-1000, 0}, 10, 12},
        {"grid", Shape::Grid, {0, 1000}, 20, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListScene s(c.shape, c.shape == Shape::Grid ? 40 : 20);
        s.Start();
        std::vector<int> start = s.ShownRows();
        int made = s.created;
        s.scroll->SetContentOffset(c.far);
        EXPECT_EQ(s.ShownRows(), Range(c.first, c.last));
        EXPECT_EQ(s.TotalRemoved(), static_cast<int>(start.size()));
        s.ExpectItemsExactlyInVisibleRows();
        // And back in one jump.
        s.scroll->SetContentOffset({0, 0});
        EXPECT_EQ(s.ShownRows(), start);
        s.ExpectItemsExactlyInVisibleRows();
        // The pool grows by the shortfall alone. In the 301 case three items exist and four are
        // needed, so the total becomes four, and jumping back makes none.
        EXPECT_EQ(s.created, std::max(made, c.last - c.first + 1));
    }
}

TEST(RecyclableListHandlerTest, FlingKeepsItemsInTheVisibleRowsAndNeverDestroysThem) {
    ListScene s(Shape::Column, 200);
    s.Start();
    // Taken after the first layout. Moving items between placeholders while scrolling must not
    // trigger another rebuild, which is compared at the end.
    uint64_t rebuilds = s.layout->RebuildCount();
    // A fast upward swipe, then the glide until it stops.
    s.ui.Down(0, {200, 80});
    s.ui.Frame();
    Vector2 pointer{200, 80};
    for (int frame = 0; frame < 6; ++frame) {
        // Six steps of 60 take the pointer from 80 to 440, past the viewport's top edge at 350, so
        // the drag must go on outside the view.
        pointer += Vector2{0, 60};
        s.ui.Move(0, pointer);
        s.ui.Frame();
        s.ExpectItemsExactlyInVisibleRows();
    }
    s.ui.Up(0, pointer);
    ASSERT_GT(s.scroll->Velocity().y, 1000);
    // The frame limit keeps a glide that does not stop from hanging the test.
    for (int frame = 0; frame < 400 && s.scroll->Velocity() != Vector2{}; ++frame) {
        s.ui.Frame();
        s.ExpectItemsExactlyInVisibleRows();
    }
    EXPECT_GT(s.scroll->ContentOffset().y, 1000);
    // At most four 100-high rows overlap a 300-high viewport at once; items are made only up to that.
    EXPECT_EQ(s.list->Pool().Size(), 4u);
    EXPECT_EQ(s.created, 4);
    EXPECT_EQ(s.RowsInScene(), 4u);
    EXPECT_GT(s.TotalRemoved(), 10);
    EXPECT_EQ(s.layout->RebuildCount(), rebuilds);
}

TEST(RecyclableListHandlerTest, EmptyDataShowsNothing) {
    ListScene s(Shape::Column, 0);
    s.Start();
    EXPECT_EQ(s.list->ItemCount(), 0);
    EXPECT_TRUE(s.list->Placeholders().empty());
    s.scroll->SetContentOffset({0, 500});
    s.list->Refresh();
    EXPECT_EQ(s.list->GetListItem<TestRow>(0), nullptr);
    // A refused request is an invalid Routine, so callers check IsValid before starting it.
    EXPECT_FALSE(s.list->ScrollTo(0, 0.5f).IsValid());
    EXPECT_EQ(s.created, 0);

    // Emptying a list that showed rows keeps its placeholders, inactive, and pools every item.
    ListScene full;
    full.Start();
    // Covers 450 to 750, so rows 4 to 7 hold items when the data goes away. Clearing has to work
    // from the middle of the list and bring the offset back to 0.
    full.scroll->SetContentOffset({0, 450});
    full.list->ClearDataObjects();
    EXPECT_EQ(full.list->Placeholders().size(), 20u);
    for (const SceneObject* placeholder : full.list->Placeholders()) {
        EXPECT_FALSE(placeholder->ActiveSelf());
        EXPECT_EQ(placeholder->ChildCount(), 0u);
    }
    for (const ObjectPoolItem* item : full.list->Pool().Items()) {
        EXPECT_TRUE(item->isInPool);
    }
    EXPECT_EQ(full.scroll->ContentOffset(), (Vector2{0, 0}));
    // Scrolling after the clear must not fill the placeholders that were kept.
    full.scroll->SetContentOffset({0, 100});
    EXPECT_TRUE(full.ShownRows().empty());
}

TEST(RecyclableListHandlerTest, ReplacingTheDataReusesPlaceholdersAndMakesOnlyTheMissingOnes) {
    ListScene s;
    s.Start();
    std::vector<SceneObject*> first = s.list->Placeholders();
    // Starts from a scrolled position so that the return to offset 0 below is a real change.
    s.scroll->SetContentOffset({0, 500});

    s.list->UpdateDataObjects(s.MakePictures(5));
    EXPECT_EQ(s.list->Placeholders(), first);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->ActiveSelf(), i < 5) << "row " << i;
    }
    EXPECT_EQ(s.scroll->ContentOffset(), (Vector2{0, 0}));
    // Checked without a frame in between: the update has to lay the content out again itself, at 5
    // rows of 100.
    EXPECT_FLOAT_EQ(s.content->Rect().Height(), 500);
    EXPECT_EQ(s.ShownRows(), Range(0, 2));
    EXPECT_EQ(s.Item(0)->shownIndex, 0);
    EXPECT_EQ(s.list->DataObjects()[0]->id, 20);

    s.list->UpdateDataObjects(s.MakePictures(30));
    ASSERT_EQ(s.list->Placeholders().size(), 30u);
    // The 20 existing placeholders keep their order at the front and the 10 new ones follow. The
    // five active and fifteen inactive ones are all in use again.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), s.list->Placeholders().begin()));
    for (const SceneObject* placeholder : s.list->Placeholders()) {
        EXPECT_TRUE(placeholder->ActiveSelf());
        EXPECT_EQ(placeholder->Name(), "list_item");
    }
    EXPECT_FLOAT_EQ(s.content->Rect().Height(), 3000);
    // This is 50 beyond the last full screen, which starts at 3000 - 300 = 2700. No row follows
    // 29, so three rows overlap the view instead of the four usual at a half-row offset.
    s.scroll->SetContentOffset({0, 2750});
    EXPECT_EQ(s.ShownRows(), Range(27, 29));
    s.ExpectItemsExactlyInVisibleRows();
}

TEST(RecyclableListHandlerTest, RefreshSetsTheShownItemsUpAgainWithoutMoving) {
    ListScene s;
    s.Start();
    s.scroll->SetContentOffset({0, 250});
    std::vector<TestRow*> before;
    for (int row : s.ShownRows()) {
        before.push_back(s.Item(row));
    }
    int removed = s.TotalRemoved();
    // The list holds a pointer to this picture, so the new value is already in its data, but the
    // row shows it only once Refresh calls Setup again.
    s.pictures[3].progress = 7;
    s.list->Refresh();
    EXPECT_EQ(s.scroll->ContentOffset(), (Vector2{0, 250}));
    EXPECT_EQ(s.ShownRows(), Range(2, 5));
    EXPECT_EQ(s.Item(3)->shownProgress, 7);
    // An unchanged count, together with the same item in each row below, shows that Refresh works
    // in place and does not pass the items through the pool.
    EXPECT_EQ(s.TotalRemoved(), removed);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(s.Item(2 + static_cast<int>(i)), before[i]);
    }
}

TEST(RecyclableListHandlerTest, MaxItemsCapsTheRows) {
    struct Case {
        int dataCount;
        int maxItems;
        int rows;
    };
    // The row count is the smaller of data count and cap, with a negative cap counting as 0. A cap
    // of 5 over 3 objects gives 3 rows; kNoCap gives all 20.
    const Case cases[] = {{20, 5, 5}, {3, 5, 3}, {20, 0, 0}, {20, -4, 0}, {20, PictureList::kNoCap, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataCount << " objects, cap " << c.maxItems);
        ListScene s(Shape::Column, c.dataCount, c.maxItems);
        s.Start();
        EXPECT_EQ(s.list->ItemCount(), c.rows);
        EXPECT_EQ(s.list->Placeholders().size(), static_cast<size_t>(c.rows));
        EXPECT_FLOAT_EQ(s.content->Rect().Height(), c.rows * 100.0f);
        s.scroll->SetContentOffset({0, 300});
        s.ExpectItemsExactlyInVisibleRows();
    }
}

TEST(RecyclableListHandlerTest, DataUpdatesKeepOrReplaceTheCap) {
    ListScene s(Shape::Column, 20, 5);
    s.Start();
    // Passing the data alone keeps the cap of 5 from construction.
    s.list->UpdateDataObjects(s.MakePictures(30));
    EXPECT_EQ(s.list->ItemCount(), 5);
    // Passing global data without a cap lifts the old one, so all 30 objects get rows.
    s.list->UpdateDataObjects(s.MakePictures(30), std::string("other"));
    EXPECT_EQ(s.list->ItemCount(), 30);
    EXPECT_EQ(s.Item(0)->shownGlobal, "other");
    s.list->UpdateDataObjects(s.MakePictures(30), std::any{}, 12);
    EXPECT_EQ(s.list->ItemCount(), 12);
    // Clearing everything leaves a cap of 0 for the forms that keep the cap.
    s.list->ClearAll();
    EXPECT_EQ(s.list->ItemCount(), 0);
    s.list->UpdateDataObjects(s.MakePictures(30));
    EXPECT_EQ(s.list->ItemCount(), 0);
}

// The callback must report the picture an item shows now, not the one it was made for. At offset
// 200, rows 2 to 4 are visible, and rows 3 and 4 use the items that served rows 0 and 1.
TEST(RecyclableListHandlerTest, PressingARowReportsItsDataObject) {
    ListScene s;
    std::vector<int> clicked;
    s.list->OnListItemClicked = [&](Picture* const& picture) { clicked.push_back(picture->id); };
    s.Start();
    // Row 1 spans screen y 150..250 at the top of the list.
    s.ui.Down(0, {200, 200});
    s.ui.Up(0, {200, 200});
    EXPECT_EQ(clicked, (std::vector<int>{1}));
    // Two rows on, the same point shows row 3, on a recycled item.
    s.scroll->SetContentOffset({0, 200});
    s.ui.Down(0, {200, 200});
    s.ui.Up(0, {200, 200});
    EXPECT_EQ(clicked, (std::vector<int>{1, 3}));
}

TEST(RecyclableListHandlerTest, PressingARowOfAListWithoutAClickCallbackWarns) {
    ListScene s;
    s.Start();
    LogCapture log;
    s.ui.Down(0, {200, 200});
    s.ui.Up(0, {200, 200});
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[ClickableListItem] OnListItemClicked has not been set on object row"));
}

TEST(RecyclableListHandlerTest, ScrollToCentresTheRowWithinTheContentsEnds) {
    struct Case {
        const char* name;
        Shape shape;
        int count;
        int index;
        Vector2 expected;
    };
    const Case cases[] = {
        {"middle of a column", Shape::Column, 20, 10, {0, 900}},
        {"first row", Shape::Column, 20, 0, {0, 0}},
        {"second row, centred at the top", Shape::Column, 20, 1, {0, 0}},
        {"third row", Shape::Column, 20, 2, {0, 100}},
        {"last but one row, at the end", Shape::Column, 20, 18, {0, 1700}},
        {"last row", Shape::Column, 20, 19, {0, 1700}},
        {"column shorter than the viewport", Shape::Column, 2, 1, {0, 0}},
        {"middle of a row", Shape::Row, 20, 10, {-900, 0}},
        {"start of a row", Shape::Row, 20, 0, {0, 0}},
        {"end of a row", Shape::Row, 20, 19, {-1700, 0}},
        {"row shorter than the viewport", Shape::Row, 2, 1, {0, 0}},
        {"grid line 7", Shape::Grid, 40, 15, {0, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListScene s(c.shape, c.count);
        s.Start();
        Routine steps = s.list->ScrollTo(c.index, 0.5f);
        ASSERT_TRUE(steps.IsValid());
        s.Run(std::move(steps));
        for (int frame = 0; frame < 40; ++frame) {
            s.ui.Frame();
        }
        EXPECT_FALSE(s.list->IsAnimating());
        EXPECT_EQ(s.scroll->ContentOffset(), c.expected);
        s.ExpectItemsExactlyInVisibleRows();
    }
}

TEST(RecyclableListHandlerTest, ScrollToEasesOutAndEndsOnTheFrameItsTimeIsUp) {
    ListScene s;
    s.Start();
    // Passes the data object instead of its index; the list finds its row, here 10, and the target
    // is the same 900.
    s.Run(s.list->ScrollTo(s.list->DataObjects()[10], 0.5f));
    // 1 - (1 - t)^3 of the way to 900 at t = 1/4, 1/2, 3/4 and 1.
    const float expected[] = {520.3125f, 787.5f, 885.9375f, 900};
    for (float y : expected) {
        EXPECT_TRUE(s.list->IsAnimating());
        // Four steps of 0.125 add up to exactly 0.5 in binary floating point, so the animation
        // ends on the fourth frame and not one later through rounding.
        s.ui.Frame(0.125f);
        EXPECT_FLOAT_EQ(s.scroll->ContentOffset().y, y);
        s.ExpectItemsExactlyInVisibleRows();
    }
    EXPECT_FALSE(s.list->IsAnimating());
}

TEST(RecyclableListHandlerTest, ScrollToRefusesRowsOutsideTheList) {
    ListScene s;
    s.Start();
    // Not in the list's data, so the search by pointer must fail even though its fields hold
    // ordinary values.
    Picture stranger;
    EXPECT_FALSE(s.list->ScrollTo(-1, 0.5f).IsValid());
    EXPECT_FALSE(s.list->ScrollTo(20, 0.5f).IsValid());
    EXPECT_FALSE(s.list->ScrollTo(&stranger, 0.5f).IsValid());
    s.list->UpdateDataObjects(s.MakePictures(5));
    EXPECT_FALSE(s.list->ScrollTo(7, 0.5f).IsValid()); // its placeholder is kept, but inactive
    EXPECT_TRUE(s.list->ScrollTo(4, 0.5f).IsValid());
}

TEST(RecyclableListHandlerTest, ResetAndALaterScrollToEndTheRunningAnimation) {
    ListScene s;
    s.Start();
    s.Run(s.list->ScrollTo(10, 0.5f));
    s.ui.Frame(0.125f);
    s.list->Reset(true);
    EXPECT_FALSE(s.list->IsAnimating());
    // Five frames of 0.125 outlast the 0.375 seconds that were left, so a routine still moving the
    // content would show up here.
    for (int frame = 0; frame < 5; ++frame) {
        s.ui.Frame(0.125f);
        EXPECT_EQ(s.scroll->ContentOffset(), (Vector2{0, 0}));
    }

    s.Run(s.list->ScrollTo(10, 0.5f));
    s.ui.Frame(0.125f);
    // Started while the first animation still has three frames to go. If that one kept running, it
    // would also write offsets and pull the content towards 900.
    s.Run(s.list->ScrollTo(2, 0.5f));
    // Only the newer animation runs: from 520.3125 to 100 in four steps.
    for (int frame = 0; frame < 4; ++frame) {
        s.ui.Frame(0.125f);
    }
    EXPECT_FALSE(s.list->IsAnimating());
    EXPECT_FLOAT_EQ(s.scroll->ContentOffset().y, 100);
}

TEST(RecyclableListHandlerTest, OverrideItemSizeSizesItemsButNotExistingPlaceholders) {
    ListScene s;
    s.Start();
    // Shown items take the new size at once. Placeholders take it when they are created, so rows 0
    // to 19 stay 200 x 100 and rows 20 to 24, added below, become 150 x 50.
    s.list->UpdateOverrideItemSize({150, 50});
    EXPECT_EQ(s.list->ListItemSize(), (Vector2{150, 50}));
    EXPECT_EQ(s.Item(0)->Object().Rect().Size(), (Vector2{150, 50}));
    EXPECT_EQ(s.list->Placeholders()[0]->Rect().Size(), (Vector2{200, 100}));
    s.list->UpdateDataObjects(s.MakePictures(25));
    EXPECT_EQ(s.list->Placeholders()[24]->Rect().Size(), (Vector2{150, 50}));
    // A zero size removes the override, and the size falls back to the template's 200 x 100.
    s.list->UpdateOverrideItemSize({0, 0});
    EXPECT_EQ(s.list->ListItemSize(), (Vector2{200, 100}));
}

TEST(RecyclableListHandlerTest, DestroyingTheHandlerFirstLeavesTheSceneSafe) {
    ListScene s;
    s.list->OnListItemClicked = [](Picture* const&) { FAIL() << "a destroyed list was called"; };
    s.Start();
    // Taken while the list still exists. The item belongs to the scene and must outlive the
    // handler.
    SceneObject& item = s.Item(0)->Object();
    s.list.reset();
    LogCapture log;
    // Row 0 spans screen y 250 to 350, so this presses the item that was left behind. It must act
    // as if no callback were set, since the one above fails the test when called.
    s.ui.Down(0, {200, 300});
    s.ui.Up(0, {200, 300});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ClickableListItem] OnListItemClicked has not been set"));
    s.scroll->SetContentOffset({0, 400});
    s.ui.Frame();
    // Nobody follows the scroll view any more: the item stays in row 0 (after "pool_container").
    EXPECT_EQ(item.Parent(), s.content->Child(1));
    // The pool went away with the list, so handing the item back must end in a warning and not
    // reach the destroyed pool.
    ObjectPool::ReturnObjectToPool(item);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "does not belong to any pool"));
}

} // namespace
} // namespace Tovan
