// The showcase's recycling list: a screen that slides in with 10,000 numbered rows, of which only
// those in view are real, and tells which row was tapped.
#pragma once

#include "platform/render/Texture.h"
#include "ui/Callback.h"
#include "ui/RecyclableListHandler.h"
#include "ui/Screen.h"

#include <memory>

namespace Tovan {

class SceneObject;
class ScrollView;
class ShowcaseRow;

// The screen owns the list, which it builds when the manager sets it up.
class ShowcaseListScreen : public Cloneable<ShowcaseListScreen, Screen> {
public:
    ShowcaseRow* rowTemplate = nullptr;
    SceneObject* content = nullptr;
    ScrollView* scroll = nullptr;
    // Called with the row number (from 1) of a tapped row.
    Callback<void(int)> OnRowClicked;

    ShowcaseListScreen() = default;
    // A copy shares the settings; it builds its own list when set up.
    ShowcaseListScreen(const ShowcaseListScreen& other)
        : Cloneable(other), rowTemplate(other.rowTemplate), content(other.content), scroll(other.scroll),
          OnRowClicked(other.OnRowClicked) {}

    void Initialize() override;
    void RemapReferences(const CloneMap& map) override;

    // Builds the screen under `screens`: its header, its list window and the row template, with
    // panels cut from `panel`.
    static ShowcaseListScreen& Build(SceneObject& screens, const TexturePtr& panel);

private:
    std::unique_ptr<RecyclableListHandler<int>> list;
};

} // namespace Tovan
