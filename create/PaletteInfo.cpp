// The working palette of a conversion: slots, cell chains, nearest records and the closest pair.
//
// Sections: distances and the colour grid; reading the palette out; adding, appending cells and
// merging; grouping the first colours all at once; records and their removal; nearest records and
// the far list; the closest-pair tree.
#include "create/PaletteInfo.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovan::Hueset {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

using Entry = ColorCellGrid::Entry;

// TextureUtilities::GetColorDiff2, operation for operation, so that every distance and every tie
// comes out the same to the last bit.
template <typename Other> inline float Distance(const Tovan::Color& color1, const Other& color2) {
    const float dr = color1.r - color2.r;
    const float dg = color1.g - color2.g;
    const float db = color1.b - color2.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

inline double Square(double value) {
    return value * value;
}

// How far past a search radius the grid must look so that rounding in the single-precision
// distances can never hide a record at the radius or nearer: far more than their few units in the
// last place.
inline double Reach(double radius) {
    return radius * (1 + 1e-5) + 1e-30;
}

// The grid side for a number of records: about two records per cell when they are spread evenly
// (4096 quantised colours make a 13-cell side), so that a cell is wider than the distance from a
// colour to its nearest record and that record lies in the cells next to its own.
int GridSideFor(int records) {
    int side = 1;
    while (side < 32 && (side + 3) * (side + 3) * (side + 3) <= records) {
        ++side;
    }
    return side;
}

bool Before(const std::pair<float, int>& first, const std::pair<float, int>& second) {
    return first.first < second.first || (first.first == second.first && first.second < second.second);
}

} // namespace

PaletteInfo::PaletteInfo() {
    grid.Reset(1);
}

std::optional<int> PaletteInfo::Find(const Tovan::Color& color) const {
    const int slot = grid.FindExact(color, [this, &color](int candidate) {
        return records[static_cast<size_t>(candidate)].color.a == color.a;
    });
    if (slot < 0) {
        return std::nullopt;
    }
    return slot;
}

std::vector<PaletteItem> PaletteInfo::Items() const {
    std::vector<PaletteItem> items;
    items.reserve(static_cast<size_t>(count));
    for (const Record& record : records) {
        if (!record.inUse) {
            continue;
        }
        PaletteItem& item = items.emplace_back(record.color);
        item.xCoords.reserve(static_cast<size_t>(record.cellCount));
        item.yCoords.reserve(static_cast<size_t>(record.cellCount));
        for (int cell = record.firstCell; cell >= 0; cell = nextCell[static_cast<size_t>(cell)]) {
            item.AddCoords(cellX[static_cast<size_t>(cell)], cellY[static_cast<size_t>(cell)]);
        }
    }
    return items;
}

int PaletteInfo::Add(const PaletteItem& item) {
    MeetAll();
    int firstCell = -1;
    int lastCell = -1;
    const size_t cells = std::min(item.xCoords.size(), item.yCoords.size());
    for (size_t k = 0; k < cells; ++k) {
        const int cell = static_cast<int>(cellX.size());
        cellX.push_back(item.xCoords[k]);
        cellY.push_back(item.yCoords[k]);
        nextCell.push_back(-1);
        if (lastCell >= 0) {
            nextCell[static_cast<size_t>(lastCell)] = cell;
        } else {
            firstCell = cell;
        }
        lastCell = cell;
    }
    if (const std::optional<int> existing = Find(item.color)) {
        AppendChain(records[static_cast<size_t>(*existing)], firstCell, lastCell, static_cast<int>(cells));
        UpdateClosestPair();
        return *existing;
    }
    return AddRecord(item.color, static_cast<int>(cells), firstCell, lastCell);
}

void PaletteInfo::AppendCell(int slot, int x, int y) {
    if (slot < 0 || static_cast<size_t>(slot) >= records.size() ||
        !records[static_cast<size_t>(slot)].inUse) {
        Tovan::Log::Error("[PaletteInfo] AppendCell: slot {} holds no record.", slot);
        return;
    }
    const int cell = static_cast<int>(cellX.size());
    cellX.push_back(x);
    cellY.push_back(y);
    nextCell.push_back(-1);
    AppendChain(records[static_cast<size_t>(slot)], cell, cell, 1);
}

void PaletteInfo::AppendChain(Record& record, int firstCell, int lastCell, int cellCount) {
    if (firstCell < 0) {
        return;
    }
    if (record.lastCell >= 0) {
        nextCell[static_cast<size_t>(record.lastCell)] = firstCell;
    } else {
        record.firstCell = firstCell;
    }
    record.lastCell = lastCell;
    record.cellCount += cellCount;
}

void PaletteInfo::Merge(int slot1, int slot2) {
    const auto inUse = [this](int slot) {
        return slot >= 0 && static_cast<size_t>(slot) < records.size() &&
               records[static_cast<size_t>(slot)].inUse;
    };
    if (!inUse(slot1) || !inUse(slot2) || slot1 == slot2) {
        Tovan::Log::Error("[PaletteInfo] Merge: slots {} and {} are not two records.", slot1, slot2);
        return;
    }
    MeetAll();
    closestPair.reset();
    const Record& first = records[static_cast<size_t>(slot1)];
    const Record& second = records[static_cast<size_t>(slot2)];
    const Tovan::Color merged =
        PaletteItem::MergedColor(first.color, first.cellCount, second.color, second.cellCount);
    const int cellCount = first.cellCount + second.cellCount;
    int firstCell = first.firstCell;
    int lastCell = first.lastCell;
    if (second.firstCell >= 0) {
        if (lastCell >= 0) {
            nextCell[static_cast<size_t>(lastCell)] = second.firstCell;
        } else {
            firstCell = second.firstCell;
        }
        lastCell = second.lastCell;
    }

    RemoveRecord(slot1);
    RemoveRecord(slot2);
    for (const int gone : {slot1, slot2}) {
        choosers.swap(chosenBy[static_cast<size_t>(gone)]);
        chosenBy[static_cast<size_t>(gone)].clear();
        for (const int chooser : choosers) {
            const Record& record = records[static_cast<size_t>(chooser)];
            if (record.inUse && (record.nearestSlot == slot1 || record.nearestSlot == slot2)) {
                FindNearest(chooser);
            }
        }
    }

    if (const std::optional<int> existing = Find(merged)) {
        // Rounding brought the fold onto a colour already in the palette: one record keeps it.
        AppendChain(records[static_cast<size_t>(*existing)], firstCell, lastCell, cellCount);
        FitGrid();
        UpdateClosestPair();
        return;
    }
    AddRecord(merged, cellCount, firstCell, lastCell);
}

int PaletteInfo::AddUnmet(const Tovan::Color& color, int x, int y) {
    if (!freeSlots.empty() || (count > 0 && !unmet)) {
        return Add(PaletteItem(color, x, y));
    }
    unmet = true;
    const int slot = static_cast<int>(records.size());
    records.emplace_back();
    chosenBy.emplace_back();
    Record& record = records.back();
    record.color = color;
    record.addedAt = ++additions;
    record.nearestDiff = kInfinity;
    record.inUse = true;
    ++count;
    AppendCell(slot, x, y);
    return slot;
}

void PaletteInfo::MeetAll() {
    if (!unmet) {
        return;
    }
    unmet = false;
    GrowTree(records.size());
    grid.Reset(GridSideFor(count));
    for (size_t slot = 0; slot < records.size(); ++slot) {
        grid.Insert(static_cast<int>(slot), records[slot].color, kInfinity);
        UpdateFar(static_cast<int>(slot));
    }
    // With every record present, each one's nearest is what the additions would have left it.
    for (size_t slot = 0; slot < records.size(); ++slot) {
        FindNearest(static_cast<int>(slot));
    }
    // Added one by one, the pair changes only when a record arrives strictly nearer to an earlier one
    // than the pair is; it becomes the earliest such record, and the arrival.
    bool hasPair = false;
    float runningMin = kInfinity;
    for (int arrival = 1; arrival < count; ++arrival) {
        const Record& record = records[static_cast<size_t>(arrival)];
        if (hasPair && !(record.nearestDiff < runningMin)) {
            continue;
        }
        double radius = hasPair ? static_cast<double>(runningMin) : grid.CellWidth();
        for (;;) {
            float best = kInfinity;
            int bestSlot = -1;
            double bound = Square(Reach(radius));
            const bool everyRecord =
                grid.ForEachCellNear(record.color, Reach(radius), bound, [&](ColorCellGrid::Entries entries) {
                    for (const Entry& entry : entries) {
                        if (entry.slot >= arrival) {
                            continue;
                        }
                        const float diff = Distance(record.color, entry);
                        if (diff < best || (diff == best && entry.slot < bestSlot)) {
                            best = diff;
                            bestSlot = entry.slot;
                            bound = std::min(bound, Square(Reach(best)));
                        }
                    }
                });
            if (hasPair) {
                // Everything nearer than the pair lay within the cells searched.
                if (bestSlot >= 0 && best < runningMin) {
                    closestPair = std::pair(bestSlot, arrival);
                    runningMin = best;
                }
                break;
            }
            if (everyRecord || (bestSlot >= 0 && static_cast<double>(best) <= radius)) {
                closestPair = std::pair(bestSlot, arrival);
                runningMin = best;
                hasPair = true;
                break;
            }
            radius *= 2;
        }
    }
    if (hasPair) {
        closestPaletteItemDiff = runningMin;
    }
}

int PaletteInfo::AddRecord(const Tovan::Color& color, int cellCount, int firstCell, int lastCell) {
    int slot = 0;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<int>(records.size());
        records.emplace_back();
        chosenBy.emplace_back();
        GrowTree(records.size());
    }
    Record& record = records[static_cast<size_t>(slot)];
    record = Record{};
    record.color = color;
    record.cellCount = cellCount;
    record.firstCell = firstCell;
    record.lastCell = lastCell;
    record.addedAt = ++additions;
    record.nearestDiff = kInfinity;
    record.inUse = true;
    ++count;
    grid.Insert(slot, color, kInfinity);
    UpdateFar(slot);
    FitGrid();

    MeetNewRecord(slot);
    UpdateClosestPair();
    return slot;
}

void PaletteInfo::RemoveRecord(int slot) {
    Record& record = records[static_cast<size_t>(slot)];
    grid.Remove(slot);
    if (record.far) {
        TakeOffFarList(record);
    }
    record.inUse = false;
    UpdateLeaf(slot);
    freeSlots.push_back(slot);
    --count;
}

void PaletteInfo::FindNearest(int slot) {
    const Record& self = records[static_cast<size_t>(slot)];
    const Tovan::Color color = self.color;
    // The key under which `self` met a record: a later record at its own addition, an earlier one
    // at self's addition in map order. The larger key was met later.
    const auto metAt = [this, &self](int other) {
        const uint64_t addedAt = records[static_cast<size_t>(other)].addedAt;
        return addedAt > self.addedAt ? std::pair<uint64_t, int>(addedAt, 0)
                                      : std::pair<uint64_t, int>(self.addedAt, other);
    };
    double radius = grid.CellWidth();
    for (;;) {
        float best = kInfinity;
        int bestSlot = -1;
        std::pair<uint64_t, int> bestMet;
        // Cells beyond this hold nothing as near as the best so far.
        double bound = std::numeric_limits<double>::infinity();
        const bool everyRecord =
            grid.ForEachCellNear(color, Reach(radius), bound, [&](ColorCellGrid::Entries entries) {
                for (const Entry& entry : entries) {
                    if (entry.slot == slot) {
                        continue;
                    }
                    const float diff = Distance(color, entry);
                    if (diff < best) {
                        best = diff;
                        bestSlot = entry.slot;
                        bestMet = metAt(entry.slot);
                        bound = Square(Reach(best));
                    } else if (diff == best && bestSlot >= 0) {
                        if (const auto met = metAt(entry.slot); met > bestMet) {
                            bestSlot = entry.slot;
                            bestMet = met;
                        }
                    }
                }
            });
        if (everyRecord || (bestSlot >= 0 && static_cast<double>(best) <= radius)) {
            SetNearest(slot, best, bestSlot);
            return;
        }
        radius *= 2;
    }
}

void PaletteInfo::MeetNewRecord(int slot) {
    const Tovan::Color color = records[static_cast<size_t>(slot)].color;
    const double cellWidth = grid.CellWidth();
    const double reach = Square(Reach(cellWidth));
    // Every other record met the new one last, so it wins their ties; it met them all in map order,
    // so among its own equally near records the one in the highest slot wins.
    float best = kInfinity;
    int bestSlot = -1;
    adopters.clear();
    grid.ForEachCellNear(color, Reach(cellWidth), reach, [&](ColorCellGrid::Entries entries) {
        for (const Entry& entry : entries) {
            if (entry.slot == slot) {
                continue;
            }
            const float diff = Distance(color, entry);
            // A record whose nearest lies within a cell width is in these cells if the new colour is
            // at least as near; the others are all on the far list.
            if (static_cast<double>(entry.nearestDiff) <= cellWidth && diff <= entry.nearestDiff) {
                adopters.emplace_back(entry.slot, diff);
            }
            if (diff < best || (diff == best && entry.slot > bestSlot)) {
                best = diff;
                bestSlot = entry.slot;
            }
        }
    });
    for (const auto& [adopter, diff] : adopters) {
        SetNearest(adopter, diff, slot);
    }
    // Offering may take records off the far list by moving its last entry into their place; walking
    // from the end visits each record once.
    for (size_t i = farRecords.size(); i-- > 0;) {
        if (i >= farRecords.size() || farRecords[i] == slot) {
            continue;
        }
        Record& record = records[static_cast<size_t>(farRecords[i])];
        const float diff = Distance(color, record.color);
        if (diff <= record.nearestDiff) {
            SetNearest(farRecords[i], diff, slot);
        }
    }
    // Anything outside the cells searched is farther than a cell width.
    if (bestSlot >= 0 && static_cast<double>(best) <= cellWidth) {
        SetNearest(slot, best, bestSlot);
    } else {
        FindNearest(slot);
    }
}

void PaletteInfo::SetNearest(int slot, float diff, int nearest) {
    Record& record = records[static_cast<size_t>(slot)];
    record.nearestDiff = diff;
    record.nearestSlot = nearest;
    grid.SetNearestDiff(slot, diff);
    if (nearest >= 0) {
        chosenBy[static_cast<size_t>(nearest)].push_back(slot);
    }
    UpdateFar(slot);
    UpdateLeaf(slot);
}

void PaletteInfo::UpdateFar(int slot) {
    Record& record = records[static_cast<size_t>(slot)];
    const bool far = !(static_cast<double>(record.nearestDiff) <= grid.CellWidth());
    if (far == record.far) {
        return;
    }
    if (far) {
        record.far = true;
        record.placeInFar = static_cast<int>(farRecords.size());
        farRecords.push_back(slot);
        return;
    }
    TakeOffFarList(record);
}

void PaletteInfo::TakeOffFarList(Record& record) {
    record.far = false;
    const int last = farRecords.back();
    farRecords[static_cast<size_t>(record.placeInFar)] = last;
    records[static_cast<size_t>(last)].placeInFar = record.placeInFar;
    farRecords.pop_back();
}

void PaletteInfo::FitGrid() {
    const int side = GridSideFor(count);
    if (side == grid.Side()) {
        return;
    }
    grid.Reset(side);
    for (size_t slot = 0; slot < records.size(); ++slot) {
        if (records[slot].inUse) {
            grid.Insert(static_cast<int>(slot), records[slot].color, records[slot].nearestDiff);
        }
    }
    for (size_t slot = 0; slot < records.size(); ++slot) {
        if (records[slot].inUse) {
            UpdateFar(static_cast<int>(slot));
        }
    }
}

void PaletteInfo::UpdateClosestPair() {
    if (count < 2) {
        return;
    }
    const auto [diff, slot] = tree[1];
    if (!closestPair || diff < closestPaletteItemDiff) {
        closestPair = std::pair(slot, records[static_cast<size_t>(slot)].nearestSlot);
        closestPaletteItemDiff = diff;
    }
}

void PaletteInfo::UpdateLeaf(int slot) {
    size_t node = treeLeaves + static_cast<size_t>(slot);
    const Record& record = records[static_cast<size_t>(slot)];
    tree[node] = {record.inUse ? record.nearestDiff : kInfinity, slot};
    while (node > 1) {
        node /= 2;
        const std::pair<float, int> before = tree[node];
        CombineChildren(node);
        if (tree[node] == before) {
            break; // nothing above can change either
        }
    }
}

void PaletteInfo::GrowTree(size_t slotsNeeded) {
    if (slotsNeeded <= treeLeaves) {
        return;
    }
    size_t leaves = 64;
    while (leaves < slotsNeeded) {
        leaves *= 2;
    }
    treeLeaves = leaves;
    tree.assign(2 * leaves, {kInfinity, 0});
    for (size_t slot = 0; slot < leaves; ++slot) {
        const bool inUse = slot < records.size() && records[slot].inUse;
        tree[leaves + slot] = {inUse ? records[slot].nearestDiff : kInfinity, static_cast<int>(slot)};
    }
    for (size_t node = leaves - 1; node >= 1; --node) {
        CombineChildren(node);
    }
}

void PaletteInfo::CombineChildren(size_t node) {
    const auto& left = tree[2 * node];
    const auto& right = tree[2 * node + 1];
    tree[node] = Before(right, left) ? right : left;
}

} // namespace Tovan::Hueset
