// Space distribution of a row or column of children.
#include "platform/ui/LinearLayoutGroup.h"

#include "platform/scene/UIRect.h"

#include <algorithm>

namespace Tovan {

namespace {

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

// A child the group does not size claims its current size as both minimum and preferred, so it
// cannot be squeezed. Forced expansion lifts a share of 0 to 1 but leaves a share of 3 alone.
LinearLayoutGroup::Claim LinearLayoutGroup::ClaimOf(const Item& item, int axis) const {
    Claim claim;
    if (Controls(axis)) {
        claim.min = Along(item.min, axis);
        claim.preferred = Along(item.preferred, axis);
        claim.flexible = Along(item.flexible, axis);
    } else {
        claim.min = claim.preferred = Along(item.size, axis);
    }
    if (ForcesExpand(axis)) {
        claim.flexible = std::max(claim.flexible, 1.0f);
    }
    return claim;
}

// Sizes add up along the main axis, while across it the largest child decides. Widths of 50, 30
// and 20 in a row with spacing 10 and 5 padding on each side measure 130.
float LinearLayoutGroup::Measure(const std::vector<Item>& items, int axis, bool preferred, Vector2) const {
    float total = 0;
    for (const Item& item : items) {
        Claim claim = ClaimOf(item, axis);
        float value = preferred ? claim.preferred : claim.min;
        total = axis == mainAxis ? total + value : std::max(total, value);
    }
    // The count is unsigned, so subtracting 1 from an empty list would wrap to a huge number.
    if (axis == mainAxis && items.size() > 1) {
        total += spacing * static_cast<float>(items.size() - 1);
    }
    return total + PaddingAlong(axis);
}

void LinearLayoutGroup::ArrangeMain(const std::vector<Item>& items, Vector2 size) {
    const int axis = mainAxis;
    const size_t count = items.size();
    mainStarts.assign(count, 0);
    mainSizes.assign(count, 0);
    mainSlots.assign(count, 0);
    float inner = Along(size, axis) - PaddingAlong(axis);
    float gaps = count > 1 ? spacing * static_cast<float>(count - 1) : 0;
    float totalMin = gaps;
    float totalPreferred = gaps;
    float totalFlexible = 0;
    for (const Item& item : items) {
        Claim claim = ClaimOf(item, axis);
        totalMin += claim.min;
        totalPreferred += claim.preferred;
        totalFlexible += claim.flexible;
    }
    // Short of room: every slot gives up the same fraction of what it wants beyond its minimum.
    float squeeze = 1;
    // Two children with minimum 50 and preferred 100 in 150 units, without spacing, give a factor
    // of 0.5 and slots of 75. Below the total minimum the factor stays 0 and the content
    // overflows; equal totals would otherwise divide by zero.
    if (inner < totalPreferred) {
        squeeze = totalPreferred > totalMin
                      ? std::clamp((inner - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f)
                      : 0.0f;
    }
    // Room is shared only when some child is flexible, which also keeps the division below from
    // hitting zero. With 100 spare and shares of 1 and 3, the slots grow by 25 and 75.
    float spare = inner > totalPreferred && totalFlexible > 0 ? inner - totalPreferred : 0;
    float used = gaps;
    for (size_t i = 0; i < count; ++i) {
        Claim claim = ClaimOf(items[i], axis);
        float slot = claim.min + (claim.preferred - claim.min) * squeeze;
        if (spare > 0) {
            slot += spare * claim.flexible / totalFlexible;
        }
        mainSlots[i] = slot;
        used += slot;
        mainSizes[i] = Controls(axis) ? slot : Along(items[i].size, axis);
    }
    float alignment = AlignmentAlong(axis);
    // Whatever the slots leave over goes before the content by alignment: 100 left when centred
    // shifts it by 50. When the content overflows the difference is negative, so centred content
    // sticks out equally at both ends.
    float position = PaddingStart(axis) + (inner - used) * alignment;
    for (size_t step = 0; step < count; ++step) {
        // Reversing changes only the order of the walk; the arrays stay indexed by item, as
        // Arrange reads them.
        size_t i = reverseArrangement ? count - 1 - step : step;
        float slot = mainSlots[i];
        // A child kept at its own size sits inside its (possibly wider) slot by the alignment.
        mainStarts[i] = position + (slot - mainSizes[i]) * alignment;
        position += slot + spacing;
    }
}

void LinearLayoutGroup::Arrange(const std::vector<Item>& items, Vector2 size) {
    // Must run first: the loop below reads the starts and sizes it fills.
    ArrangeMain(items, size);
    const int cross = 1 - mainAxis;
    float inner = Along(size, cross) - PaddingAlong(cross);
    float alignment = AlignmentAlong(cross);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        float length = Along(item.size, cross);
        if (Controls(cross)) {
            Claim claim = ClaimOf(item, cross);
            float cap = claim.flexible > 0 ? inner : claim.preferred;
            // The minimum is applied last and wins: with 80 inside and a minimum of 100, the child
            // is 100 long and overflows.
            length = std::max(claim.min, std::min(inner, cap));
        }
        float start = PaddingStart(cross) + (inner - length) * alignment;
        if (mainAxis == 0) {
            Place(*item.rect, mainStarts[i], start, {mainSizes[i], length});
        } else {
            Place(*item.rect, start, mainStarts[i], {length, mainSizes[i]});
        }
    }
}

bool LinearLayoutGroup::SettingsChanged() const {
    return LayoutGroup::SettingsChanged() || !(remembered == Current());
}

// Base and derived settings are kept separately; if either were not stored here, SettingsChanged
// could keep reporting a change and the group would rebuild again and again.
void LinearLayoutGroup::RememberSettings() {
    LayoutGroup::RememberSettings();
    remembered = Current();
}

} // namespace Tovan
