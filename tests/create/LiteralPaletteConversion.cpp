// The plain closest-pair conversion with its sorted distance lists, used as the tests' reference.
#include "LiteralPaletteConversion.h"

#include "create/TextureUtilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace Tovan::Hueset {

namespace {

// Serves as a slow reference: it groups colours into records, then merges the closest pair until
// the palette meets its limits. Adding a record measures it against the live ones and enters each
// distance in both lists, so the front of a list is that record's nearest neighbour and one walk
// over the fronts finds the closest pair. Merging takes two records out, purges them from the
// remaining lists and adds their mean, or folds it into a record of the same colour. Slot order
// settles ties and the order of the result, so the way slots are reused is part of the outcome.
struct ItemInfo {
    std::unique_ptr<PaletteItem> paletteItem;
    // Sorted by distance; a new entry goes in front of the entries at its own distance.
    std::vector<std::pair<float, const PaletteItem*>> diffs;
};

struct Info {
    // The records by slot; an empty slot is free.
    std::vector<std::optional<ItemInfo>> slots;
    // Freed slots, the last freed at the back.
    std::vector<size_t> freeSlots;
    // Keyed by exact channel values. Count goes by this map, so it equals the number of live
    // records only while no two of them share a colour.
    std::map<std::array<float, 4>, size_t> slotByColor;
    // Borrowed from the records that own the items. The items sit on the heap, so the pointers
    // survive growth of the slot vector; null means that no pair has been chosen since the last
    // merge.
    const PaletteItem* closestPaletteItem1 = nullptr;
    const PaletteItem* closestPaletteItem2 = nullptr;
    float closestPaletteItemDiff = 0;
    int joins = 0;

    size_t Count() const { return slotByColor.size(); }
};

std::array<float, 4> KeyOf(const Tovan::Color& color) {
    return {color.r, color.g, color.b, color.a};
}

void InsertDiff(ItemInfo& info, float diff, const PaletteItem* item) {
    // Finds the first entry that is not smaller. Inserting 0.2 for D into 0.1 A, 0.2 B, 0.2 C
    // gives A, D, B, C, so among equal distances the newest item is met first.
    const auto at = std::lower_bound(info.diffs.begin(), info.diffs.end(), diff,
                                     [](const auto& entry, float value) { return entry.first < value; });
    info.diffs.insert(at, {diff, item});
}

void WalkForClosestPair(Info& info) {
    // A lone record has an empty list, so the front must not be read below two records.
    if (info.Count() < 2) {
        return;
    }
    for (const std::optional<ItemInfo>& record : info.slots) {
        if (!record) {
            continue;
        }
        const auto& [diff, item] = record->diffs.front();
        // The pair found earlier takes part too: only a strictly smaller distance replaces it, so
        // on a tie an older pair, or the lower slot, wins.
        if (info.closestPaletteItem1 == nullptr || diff < info.closestPaletteItemDiff) {
            info.closestPaletteItem1 = record->paletteItem.get();
            info.closestPaletteItem2 = item;
            info.closestPaletteItemDiff = diff;
        }
    }
}

void AddPaletteItem(Info& info, std::unique_ptr<PaletteItem> item) {
    ItemInfo added{std::move(item), {}};
    for (std::optional<ItemInfo>& record : info.slots) {
        if (!record) {
            continue;
        }
        // The new item is not in a slot yet, so it is never measured against itself.
        const float diff =
            TextureUtilities::GetColorDiff2(added.paletteItem->color, record->paletteItem->color);
        InsertDiff(added, diff, record->paletteItem.get());
        InsertDiff(*record, diff, added.paletteItem.get());
    }
    size_t slot = info.slots.size();
    if (!info.freeSlots.empty()) {
        // The slot freed last is reused first: after merging the items in slots 1 and 4, in that
        // order, the result lands in slot 4 and slot 1 stays free.
        slot = info.freeSlots.back();
        info.freeSlots.pop_back();
    } else {
        info.slots.emplace_back();
    }
    // Must come before the move in the next step, which empties `added`.
    info.slotByColor[KeyOf(added.paletteItem->color)] = slot;
    info.slots[slot] = std::move(added);
    WalkForClosestPair(info);
}

// Hands the item to the caller instead of destroying it, because other records' lists still point
// to it. Returns null if no slot holds it.
std::unique_ptr<PaletteItem> RemoveRecord(Info& info, const PaletteItem* item) {
    for (size_t slot = 0; slot < info.slots.size(); ++slot) {
        if (info.slots[slot] && info.slots[slot]->paletteItem.get() == item) {
            std::unique_ptr<PaletteItem> removed = std::move(info.slots[slot]->paletteItem);
            info.slots[slot].reset();
            info.slotByColor.erase(KeyOf(removed->color));
            info.freeSlots.push_back(slot);
            return removed;
        }
    }
    return nullptr;
}

void MergePaletteItems(Info& info, const PaletteItem* item1, const PaletteItem* item2) {
    // Both items stay alive to the end of the function: the purge compares their addresses and the
    // merge reads their colours and cells.
    const std::unique_ptr<PaletteItem> p1 = RemoveRecord(info, item1);
    const std::unique_ptr<PaletteItem> p2 = RemoveRecord(info, item2);
    for (std::optional<ItemInfo>& record : info.slots) {
        if (record) {
            std::erase_if(record->diffs, [&](const auto& entry) {
                return entry.second == p1.get() || entry.second == p2.get();
            });
        }
    }
    auto merged = std::make_unique<PaletteItem>(PaletteItem::Merge(*p1, *p2));
    if (const auto same = info.slotByColor.find(KeyOf(merged->color)); same != info.slotByColor.end()) {
        // The record keeps its colour and distances and only gains the cells, so the count falls
        // by two instead of one. No record is added here, so the walk has to be started by hand.
        info.slots[same->second]->paletteItem->AddCoords(merged->xCoords, merged->yCoords);
        ++info.joins;
        WalkForClosestPair(info);
        return;
    }
    AddPaletteItem(info, std::move(merged));
}

LiteralPaletteConversion::Result Reduce(Info& info, int maxPaletteSize, float minPaletteDiff) {
    LiteralPaletteConversion::Result result;
    for (;;) {
        const size_t records = info.Count();
        // Above the size limit the closest pair merges whatever its distance; at or below it, only
        // a pair closer than the minimum does. With a limit of 2 and a minimum of 0.1, three
        // records whose closest pair is 0.5 apart still merge, while two records 0.5 apart stay.
        if (records > static_cast<size_t>(maxPaletteSize)) {
            // merge below
        } else if (minPaletteDiff == 0 || records < 2) {
            break;
        } else if (!(info.closestPaletteItemDiff < minPaletteDiff)) {
            break;
        }
        result.mergeDiffs.push_back(info.closestPaletteItemDiff);
        const PaletteItem* p1 = info.closestPaletteItem1;
        const PaletteItem* p2 = info.closestPaletteItem2;
        if (p1 == nullptr) {
            break;
        }
        // Cleared before merging, or the next walk would compare against the old distance and
        // could keep pointers to items that no longer exist.
        info.closestPaletteItem1 = nullptr;
        info.closestPaletteItem2 = nullptr;
        MergePaletteItems(info, p1, p2);
    }
    for (const std::optional<ItemInfo>& record : info.slots) {
        if (record) {
            result.items.push_back(*record->paletteItem);
        }
    }
    result.joins = info.joins;
    return result;
}

} // namespace

LiteralPaletteConversion::Result LiteralPaletteConversion::Convert(const std::vector<Tovan::Color>& pixels,
                                                                   int width, int height, int maxPaletteSize,
                                                                   float minPaletteDiff) {
    Info info;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const Tovan::Color& pixel = pixels[static_cast<size_t>(x + y * width)];
            const auto level = [](float v) {
                // Rounds down to a multiple of 16: 0.5 becomes 127.5, then 127, then 112, stored
                // as 112/255. Each channel thus has 16 levels, from 0 to 240.
                return static_cast<float>(static_cast<int>(std::floor(v * 255.0f)) & ~15) / 255.0f;
            };
            const Tovan::Color color(level(pixel.r), level(pixel.g), level(pixel.b), 1);
            if (const auto found = info.slotByColor.find(KeyOf(color)); found != info.slotByColor.end()) {
                info.slots[found->second]->paletteItem->AddCoords(x, y);
            } else {
                AddPaletteItem(info, std::make_unique<PaletteItem>(color, x, y));
            }
        }
    }
    // Qualified because the plain name would find the class's own Reduce, which takes a list of
    // items.
    return Tovan::Hueset::Reduce(info, maxPaletteSize, minPaletteDiff);
}

LiteralPaletteConversion::Result LiteralPaletteConversion::Reduce(const std::vector<PaletteItem>& items,
                                                                  int maxPaletteSize, float minPaletteDiff) {
    Info info;
    for (const PaletteItem& item : items) {
        // Works on copies, so the caller's items keep their colours and cells.
        AddPaletteItem(info, std::make_unique<PaletteItem>(item));
    }
    return Tovan::Hueset::Reduce(info, maxPaletteSize, minPaletteDiff);
}

} // namespace Tovan::Hueset
