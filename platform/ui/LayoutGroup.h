// The base of the layout groups: which children take part, when the layout is rebuilt, how a child is
// placed inside the group, and the option of fitting the group itself around its content.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextLayout.h"

#include <cstdint>
#include <vector>

namespace Tovan {

// Empty space kept between the group's edges and its children, in design units.
struct LayoutPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    bool operator==(const LayoutPadding&) const = default;
};

// Where children sit inside the group when they do not fill it: the same nine places as text.
using ChildAlignment = TextAnchor;

// Children are placed with their anchors at the group's top-left corner, so anchoredPosition and
// sizeDelta carry the result and each child's pivot still applies. Only active children without an
// ignoring LayoutElement take part.
//
// Rebuilds are deferred: adding, removing, reordering or (de)activating a child, a child changing
// size, the group's own size changing or its settings changing all ask the scene for a rebuild in
// the next layout step, once however many changes arrive. The group's own writes to its children
// and to itself do not ask again, and moving the group without resizing it asks nothing, so a group
// whose children do not change costs nothing per frame however many children it has.
class LayoutGroup : public Component, public ILayoutController {
public:
    LayoutPadding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    // Resize the group itself along these axes to its preferred size (padding plus the children),
    // keeping its anchors; with the pivot at the top a list grows downwards as rows are added.
    bool fitWidthToContent = false;
    bool fitHeightToContent = false;

    // Asks for a rebuild in the next layout step; several calls before it rebuild once.
    void SetDirty();
    // Whether a rebuild is waiting.
    bool IsDirty() const { return dirty; }
    // Lays the children out now, then any dirty layout group among them, so positions and sizes can
    // be read straight away. Works on inactive groups too.
    void RebuildImmediate();
    // How many times this group has laid out its children (for tests and benchmarks).
    uint64_t RebuildCount() const { return rebuildCount; }

    // The smallest and the preferred size of the group for its current children: padding plus
    // what its children need (a grid measures its height at its current width).
    Vector2 MinSize();
    Vector2 PreferredSize();

    // ILayoutController: the scene's layout step calls this for a dirty group, parents first.
    void RebuildLayout() override;
    const SceneObject& LayoutObject() const override;

protected:
    LayoutGroup() = default;
    // Copies settings only; the copy asks for its own rebuild when it is enabled.
    LayoutGroup(const LayoutGroup& other);

    // One child taking part: its rectangle, its current size, and per axis (0 = x, 1 = y) the
    // sizes a group that controls it distributes space by.
    struct Item {
        UIRect* rect = nullptr;
        Vector2 size;
        Vector2 min;
        Vector2 preferred;
        Vector2 flexible;
    };

    // Measures the content along one axis for `size` (the group's current size); preferred when
    // `preferred` is set, the minimum otherwise. Includes the padding.
    virtual float Measure(const std::vector<Item>& items, int axis, bool preferred, Vector2 size) const = 0;
    // Places every item inside a group of this size.
    virtual void Arrange(const std::vector<Item>& items, Vector2 size) = 0;
    // Settings of the derived group compared with those of the last rebuild (checked once a frame).
    virtual bool SettingsChanged() const;
    virtual void RememberSettings();

    // Puts a child's top-left corner at (x, y) measured from the group's top-left corner, x to the
    // right and y downwards, and gives it this size.
    static void Place(UIRect& child, float x, float y, Vector2 size);
    // How far along the spare room children sit: 0 at the left/top, 0.5 in the middle, 1 at the
    // right/bottom.
    float AlignmentAlong(int axis) const;
    float PaddingAlong(int axis) const;
    // Padding before the content: the left padding along x, the top padding along y.
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnChildrenChanged() override;
    void OnRectChanged() override;

private:
    void Rebuild();
    void CollectItems();

    std::vector<Item> items;
    Vector2 laidOutSize{-1, -1};
    uint64_t rebuildCount = 0;
    bool dirty = false;
    bool applying = false;
    struct Settings {
        LayoutPadding padding;
        ChildAlignment childAlignment = ChildAlignment::UpperLeft;
        bool fitWidthToContent = false;
        bool fitHeightToContent = false;
        bool operator==(const Settings&) const = default;
    };
    Settings remembered;
};

} // namespace Tovan
