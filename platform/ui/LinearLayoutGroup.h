// The shared body of the horizontal and vertical layout groups: children in one row or column,
// optionally sized by the group and stretched to share its spare room.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Tovan {

// Along the main axis children follow each other with `spacing` between them; across it each is
// aligned inside the padded group. A child the group does not size keeps its own size on that
// axis. A sized child gets its preferred size (from a LayoutElement or a nested group; 0 without
// either), squeezed towards its minimum when room is short and grown by its flexible share when
// room is spare; across the main axis it takes the group's inner size when it is flexible,
// otherwise its preferred size, never more than the inner size nor less than its minimum.
class LinearLayoutGroup : public LayoutGroup {
public:
    // Space between neighbouring children along the main axis.
    float spacing = 0;
    // Whether the group sets its children's width / height (otherwise each keeps its own).
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    // Whether every child counts as flexible along that axis, so spare room is shared out to all.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    // Lays the children out from the last to the first.
    bool reverseArrangement = false;

    // 0 for a row (horizontal), 1 for a column (vertical).
    int MainAxis() const { return mainAxis; }

protected:
    explicit LinearLayoutGroup(int mainAxis) : mainAxis(mainAxis) {}
    LinearLayoutGroup(const LinearLayoutGroup& other) = default;

    float Measure(const std::vector<Item>& items, int axis, bool preferred, Vector2 size) const override;
    void Arrange(const std::vector<Item>& items, Vector2 size) override;
    bool SettingsChanged() const override;
    void RememberSettings() override;

private:
    // What one child asks for along one axis, with the group's control and expansion applied.
    struct Claim {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };
    Claim ClaimOf(const Item& item, int axis) const;
    bool Controls(int axis) const { return axis == 0 ? controlChildWidth : controlChildHeight; }
    bool ForcesExpand(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    // Fills `mainStarts`, `mainSizes` and `mainSlots` for every item, in item order.
    void ArrangeMain(const std::vector<Item>& items, Vector2 size);

    int mainAxis;
    struct Settings {
        float spacing = 0;
        bool controlChildWidth = false;
        bool controlChildHeight = false;
        bool childForceExpandWidth = false;
        bool childForceExpandHeight = false;
        bool reverseArrangement = false;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const {
        return {spacing,
                controlChildWidth,
                controlChildHeight,
                childForceExpandWidth,
                childForceExpandHeight,
                reverseArrangement};
    }
    Settings remembered;
    // Positions and sizes along the main axis, kept to avoid reallocating per rebuild.
    std::vector<float> mainStarts;
    std::vector<float> mainSizes;
    // The room each child is given; wider than the child when it keeps its own size.
    std::vector<float> mainSlots;
};

} // namespace Tovan
