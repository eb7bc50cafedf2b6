// The showcase's expandable list: a screen that fades in with a list of palettes, each row of
// which opens from its header to show the palette's colours and closes again.
#pragma once

#include "app/ShowcaseParts.h"
#include "platform/core/Color.h"
#include "platform/render/Texture.h"
#include "ui/ExpandableListHandler.h"
#include "ui/Screen.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovan {

class SceneObject;
class ShowcaseSectionRow;

// One section of the expandable list: a palette with a few of its colours.
struct ShowcaseSection {
    std::string title;
    std::string detail;
    std::vector<Color> colors;
};

// The screen owns the sections and the list over them, which it builds when the manager sets it up.
class ShowcaseSectionsScreen : public Cloneable<ShowcaseSectionsScreen, Screen> {
public:
    ShowcaseSectionRow* rowTemplate = nullptr;
    ShowcaseParts::ListWindow window;
    std::vector<ShowcaseSection> sections;

    ShowcaseSectionsScreen() = default;
    // A copy shares the settings; it builds its own list when set up.
    ShowcaseSectionsScreen(const ShowcaseSectionsScreen& other)
        : Cloneable(other), rowTemplate(other.rowTemplate), window(other.window), sections(other.sections) {}

    void Initialize() override;
    void RemapReferences(const CloneMap& map) override;

    // Builds the screen under `screens`: its header, its list window, the row template and the
    // twelve palettes, with panels cut from `panel`.
    static ShowcaseSectionsScreen& Build(SceneObject& screens, const TexturePtr& panel);

private:
    std::unique_ptr<ExpandableListHandler<ShowcaseSection>> list;
};

} // namespace Tovan
