// Builds the promotion overlay's template, readable top to bottom like a scene: the dim layer, a
// panel with a title, the list of the publisher's other games (or a line saying there are none
// yet), the three store links and the close control. The manager makes a new overlay from it each
// time the home screen's promotion button is pressed.
#pragma once

#include <string>

namespace Tovan {
class SceneObject;
}

namespace Tovan::Hueset {

class GamePromotionCanvas;
class GamePromotionManager;
struct GamePromotionSettings;

class GamePromotionBuilder {
public:
    // The template's name, which is also the resource name the manager knows it by.
    static constexpr const char* TemplateName = "GamePromotionCanvas";
    // A row of the list: the game's banner and its download button.
    static constexpr float kRowHeight = 232;
    static constexpr float kBannerWidth = 480;
    static constexpr float kBannerHeight = 200;
    // The panel's height with every link and two games; it fits what it holds. The list starts
    // at kListTop from its top. Its parts are a card gap (28) apart, the buttons one button step.
    static constexpr float kPanelHeight = 1228;
    static constexpr float kListTop = 232;
    // The most the rows' view shows before they scroll: two and a half rows.
    static constexpr float kListViewMaxHeight = 2.5f * kRowHeight + 2 * 24;
    // The note shown in place of the rows when there are none.
    static constexpr float kNoGamesHeight = 200;
    // A row of the list: the game's banner and its download button.

    // The switched-off template under `parent` (the popups' canvas), its store links taken from
    // `settings` and this game's store page `storeUrl`.
    static GamePromotionCanvas& BuildTemplate(SceneObject& parent, const GamePromotionSettings& settings,
                                              const std::string& storeUrl);
    // The manager that makes overlays from `canvasTemplate` beside it.
    static GamePromotionManager& BuildManager(SceneObject& managerObject,
                                              GamePromotionCanvas& canvasTemplate);
};

} // namespace Tovan::Hueset
