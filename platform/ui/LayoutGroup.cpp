// Dirty tracking, child collection and placement shared by the layout groups.
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutElement.h"

#include <algorithm>

namespace Tovan {

namespace {

// A rebuild of a group that fits a child that fits itself may need a few rounds to settle.
constexpr int kImmediateRounds = 4;

// Zero counts as a set override; only a negative value falls back. Pick(0, 40) gives 0, Pick(-1,
// 40) gives 40.
float Pick(float overrideValue, float fallback) {
    return overrideValue >= 0 ? overrideValue : fallback;
}

} // namespace

// The item list is left out because it points at the rectangles of the original's children; the
// copy collects its own.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), ILayoutController(other), padding(other.padding),
      childAlignment(other.childAlignment), fitWidthToContent(other.fitWidthToContent),
      fitHeightToContent(other.fitHeightToContent) {}

// The flag doubles as "already requested", so repeated calls stop here. On an inactive or disabled
// group only the flag is set, and OnEnable makes the request later.
void LayoutGroup::SetDirty() {
    if (dirty) {
        return;
    }
    dirty = true;
    if (IsActiveAndEnabled()) {
        GetScene().RequestLayout(*this);
    }
}

// Rebuild clears the flag, and a nested group that then changes its own size can set it again,
// which starts another round. If the last round still ends dirty, the loop gives up and the flag
// stays set.
void LayoutGroup::RebuildImmediate() {
    for (int round = 0; round < kImmediateRounds; ++round) {
        Rebuild();
        for (const Item& item : items) {
            auto* nested = item.rect->Object().GetComponent<LayoutGroup>();
            if (nested != nullptr && nested->Enabled() && nested->dirty) {
                nested->RebuildImmediate();
            }
        }
        // A nested group that resized itself has asked this one for another round.
        if (!dirty) {
            return;
        }
    }
}

// Collects afresh, so the answer is current even while a rebuild is waiting. Collecting asks
// nested groups for their sizes in turn, so the call descends through the subtree.
Vector2 LayoutGroup::MinSize() {
    CollectItems();
    Vector2 size = Rect().Size();
    return {Measure(items, 0, false, size), Measure(items, 1, false, size)};
}

Vector2 LayoutGroup::PreferredSize() {
    CollectItems();
    Vector2 size = Rect().Size();
    return {Measure(items, 0, true, size), Measure(items, 1, true, size)};
}

void LayoutGroup::RebuildLayout() {
    if (!dirty) {
        return; // already rebuilt at once since it was requested
    }
    Rebuild();
}

const SceneObject& LayoutGroup::LayoutObject() const {
    return Object();
}

bool LayoutGroup::SettingsChanged() const {
    return !(remembered == Settings{padding, childAlignment, fitWidthToContent, fitHeightToContent});
}

void LayoutGroup::RememberSettings() {
    remembered = Settings{padding, childAlignment, fitWidthToContent, fitHeightToContent};
}

// With both anchors on one point, the size delta is the child's full size. The y sign flips
// because anchored positions grow upwards: a 100 x 40 child with a centred pivot placed at (10,
// 20) gets anchored position (60, -40).
void LayoutGroup::Place(UIRect& child, float x, float y, Vector2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    Vector2 pivot = child.Pivot();
    child.SetAnchoredPosition({x + pivot.x * size.x, -y - (1 - pivot.y) * size.y});
}

// Relies on the nine alignments being numbered row by row from the upper left. Index 5 gives
// column 2 and row 1, so 1 along x and 0.5 along y.
float LayoutGroup::AlignmentAlong(int axis) const {
    int index = static_cast<int>(childAlignment);
    int step = axis == 0 ? index % 3 : index / 3;
    return static_cast<float>(step) * 0.5f;
}

float LayoutGroup::PaddingAlong(int axis) const {
    return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
}

void LayoutGroup::OnEnable() {
    // SetDirty returns early when the flag is set, and OnDisable leaves it set; without this reset
    // no request would reach the scene.
    dirty = false;
    SetDirty();
}

void LayoutGroup::OnDisable() {
    GetScene().CancelLayout(*this);
    // Still owed: the group asks again when it is enabled.
    dirty = true;
}

// Settings are public fields that change without a call, so they are compared here each update.
void LayoutGroup::OnUpdate() {
    if (!dirty && SettingsChanged()) {
        SetDirty();
    }
}

void LayoutGroup::OnChildrenChanged() {
    if (!applying) {
        SetDirty();
    }
}

void LayoutGroup::OnRectChanged() {
    // Moving the group (a scrolled list's content) leaves its children where they are.
    if (!applying && Rect().Size() != laidOutSize) {
        SetDirty();
    }
}

// `applying` spans the fitting and the arranging, so the callbacks these writes trigger do not ask
// for another rebuild. Width is fitted before height because the height may depend on the new
// width.
void LayoutGroup::Rebuild() {
    applying = true;
    CollectItems();
    UIRect& rect = Rect();
    if (fitWidthToContent) {
        rect.SetSizeWithCurrentAnchors(0, Measure(items, 0, true, rect.Size()));
    }
    if (fitHeightToContent) {
        rect.SetSizeWithCurrentAnchors(1, Measure(items, 1, true, rect.Size()));
    }
    // Taken after fitting, so OnRectChanged compares later sizes with the one the children were
    // really arranged for.
    laidOutSize = rect.Size();
    Arrange(items, laidOutSize);
    applying = false;
    RememberSettings();
    ++rebuildCount;
    dirty = false;
    // Withdraws a request still queued from SetDirty, since this rebuild has met it.
    GetScene().CancelLayout(*this);
}

void LayoutGroup::CollectItems() {
    items.clear();
    Vector2 groupSize = Rect().Size();
    for (const auto& child : Object().Children()) {
        // Looks at the child's own switch, not its ancestors', so a group under an inactive object
        // can still be laid out.
        if (!child->ActiveSelf() || child->IsDestroyed()) {
            continue;
        }
        auto* element = child->GetComponent<LayoutElement>();
        // A disabled element counts as absent, its `ignoreLayout` included.
        if (element != nullptr && !element->Enabled()) {
            element = nullptr;
        }
        if (element != nullptr && element->ignoreLayout) {
            continue;
        }
        Item item;
        item.rect = &child->Rect();
        item.size = item.rect->SizeIn(groupSize);
        if (auto* nested = child->GetComponent<LayoutGroup>(); nested != nullptr && nested->Enabled()) {
            item.min = nested->MinSize();
            item.preferred = nested->PreferredSize();
        }
        if (element != nullptr) {
            // Overrides apply per axis: an element that sets only a width keeps the nested group's
            // height.
            item.min = {Pick(element->minWidth, item.min.x), Pick(element->minHeight, item.min.y)};
            item.preferred = {Pick(element->preferredWidth, item.preferred.x),
                              Pick(element->preferredHeight, item.preferred.y)};
            item.flexible = {Pick(element->flexibleWidth, 0), Pick(element->flexibleHeight, 0)};
        }
        // A minimum of 120 with a preferred size of 80 yields 120, so the linear groups never see
        // a preferred size below the minimum.
        item.preferred = {std::max(item.preferred.x, item.min.x), std::max(item.preferred.y, item.min.y)};
        items.push_back(item);
    }
}

} // namespace Tovan
