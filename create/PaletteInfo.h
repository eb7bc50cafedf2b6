// The working palette of one conversion: one record per distinct colour in numbered slots, and the
// closest pair of records, kept up to date as records are added and merged.
#pragma once

#include "create/ColorCellGrid.h"
#include "create/PaletteItem.h"
#include "platform/core/Color.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Tovan::Hueset {

// Records are named by slot. A new record takes the most recently freed slot while one is free,
// otherwise the slot after the highest one used; map order is increasing slot number.
//
// The closest pair follows these rules, which decide every tie:
// - The distance of two records is TextureUtilities::GetColorDiff2 of their colours.
// - Each record's nearest other record is the one at the smallest distance; among equally near
//   ones, the one it met last. A record meets every record present when it is added, in map order,
//   and every record added after it, at that addition.
// - After an addition, the closest pair becomes the record earliest in map order whose nearest
//   distance is the smallest of all, with its nearest record, when there was no pair or that
//   distance is strictly below the pair's. Otherwise the pair stays, so a run of additions keeps
//   the first pair found at the smallest distance.
// - A merge clears the pair and finds it again by the same rule.
//
// Each record keeps its nearest record, so an addition or a merge only looks at the records near
// the colours involved (through a grid over colour space) and at the few records whose nearest
// record lies far away.
class PaletteInfo {
public:
    PaletteInfo();

    // --- Records ------------------------------------------------------------------------------

    // The number of records.
    int Count() const { return count; }
    // The record of exactly this colour (all four channels), if there is one; records added by
    // AddUnmet are found once MeetAll has run.
    std::optional<int> Find(const Tovan::Color& color) const;
    // The items of every record in map order, each cell list in the order its cells joined.
    std::vector<PaletteItem> Items() const;

    // Adds an item as a new record, or, when a record of its exact colour exists, appends its cells to
    // that record's. Returns the record's slot.
    int Add(const PaletteItem& item);
    // Appends one cell to a record; its colour and distances are unchanged.
    void AppendCell(int slot, int x, int y);

    // Adds a record of one cell, of a colour not yet in the palette, without yet meeting the others:
    // on a palette that has only such records, a run of these followed by MeetAll gives exactly what
    // Add would have given one by one, with one search per record instead of two. Anywhere else it
    // is Add. Returns the record's slot.
    int AddUnmet(const Tovan::Color& color, int x, int y);
    // Finds every unmet record's nearest record and the closest pair; Add and Merge call it first.
    void MeetAll();
    // Removes the records of slot1 and slot2 (freeing slot1's first), and adds their fold, slot1's
    // cells first, weighted by cell counts: it takes slot2's slot. When the fold has exactly the
    // colour of a remaining record, its cells are appended to that record's instead. The closest
    // pair is cleared first and found again afterwards. Misuse (a slot not in use, or the same slot
    // twice) is logged and changes nothing.
    void Merge(int slot1, int slot2);

    // --- Closest pair --------------------------------------------------------------------------

    // The slots of the closest pair, when one is set.
    std::optional<std::pair<int, int>> ClosestPair() const { return closestPair; }
    // The distance of the closest pair; it keeps the last pair's distance while none is set.
    float ClosestPaletteItemDiff() const { return closestPaletteItemDiff; }

private:
    struct Record {
        Tovan::Color color;
        int cellCount = 0;
        // The first and last of the record's cells in the shared cell chain, -1 when it has none.
        int firstCell = -1;
        int lastCell = -1;
        // When the record was added; later additions have larger values.
        uint64_t addedAt = 0;
        // The distance to the nearest other record and its slot, infinite and -1 while it is alone.
        float nearestDiff = 0;
        int nearestSlot = -1;
        bool inUse = false;
        // Whether the nearest record lies beyond the grid's cell width; such records are kept in
        // `farRecords`, since a search around a new colour may not reach them.
        bool far = false;
        int placeInFar = -1;
    };

    int AddRecord(const Tovan::Color& color, int cellCount, int firstCell, int lastCell);
    void RemoveRecord(int slot);
    void AppendChain(Record& record, int firstCell, int lastCell, int cellCount);
    // Finds the nearest other record of a record by the tie rules.
    void FindNearest(int slot);
    // For a record just added: makes it the nearest record of every record that has it as near as
    // its nearest, and finds its own nearest record.
    void MeetNewRecord(int slot);
    void SetNearest(int slot, float diff, int nearest);
    void UpdateFar(int slot);
    void TakeOffFarList(Record& record);
    void UpdateClosestPair();
    void FitGrid();

    // The segment tree of (nearest distance, slot) that gives the record earliest in map order
    // among those with the smallest nearest distance.
    void UpdateLeaf(int slot);
    void GrowTree(size_t slotsNeeded);
    void CombineChildren(size_t node);

    std::vector<Record> records;
    std::vector<int> freeSlots;
    int count = 0;
    uint64_t additions = 0;
    // Whether the records were added by AddUnmet and still wait for MeetAll.
    bool unmet = false;

    // Every cell of every record, chained per record in joining order.
    std::vector<int> cellX;
    std::vector<int> cellY;
    std::vector<int> nextCell;

    ColorCellGrid grid;
    std::vector<int> farRecords;
    // The records that take a new record as nearest, with their distances; kept to save allocations.
    std::vector<std::pair<int, float>> adopters;
    // Per slot, the records that took it as nearest; entries that have since moved on stay until
    // the slot is freed and are skipped.
    std::vector<std::vector<int>> chosenBy;
    std::vector<int> choosers;

    size_t treeLeaves = 0;
    std::vector<std::pair<float, int>> tree;

    std::optional<std::pair<int, int>> closestPair;
    float closestPaletteItemDiff = 0;
};

} // namespace Tovan::Hueset
