// Builds the framework showcase in code, top to bottom like a scene file: the canvas, the home
// screen and the two list screens with their transitions, the back button, the popup, and the
// managers that run them. Each list screen and the popup build themselves in their own files.
#include "app/ShowcaseScene.h"

#include "app/GameLook.h"
#include "app/ShowcaseListScreen.h"
#include "app/ShowcaseParts.h"
#include "app/ShowcasePopup.h"
#include "app/ShowcaseSectionsScreen.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/PopupManager.h"
#include "ui/ScreenBackButton.h"
#include "ui/ScreenManager.h"
#include "ui/UIBuilder.h"

#include <string>
#include <vector>

namespace Tovan {

namespace {

using namespace Hueset::GameLook;
using namespace ShowcaseParts;

TexturePtr MakeRoundedPanel() {
    return UIBuilder::RoundedPanelTexture();
}

// A card of the home screen: an accent tile with a glyph, a title and a line of description.
UIButton& AddCard(SceneObject& parent, const std::string& name, Vector2 centre, Color accent,
                  const std::string& glyph, const std::string& title, const std::string& description,
                  const TexturePtr& panel) {
    SceneObject& card = parent.CreateChild(name);
    Place(card, centre, {640, 150});
    AddPanel(card, panel, kCard, kShowcaseCardRadius);
    SceneObject& tile = card.CreateChild("tile");
    Place(tile, {95, 75}, {100, 100});
    AddPanel(tile, panel, accent, kShowcaseTileRadius);
    AddText(tile, "glyph", glyph, 34, Color::White(), TextAnchor::MiddleCenter, kBoldFont);
    UIText& heading = AddText(card, "title", title, 34, kInk, TextAnchor::LowerLeft, kBoldFont);
    heading.Rect().SetOffsetMin({175, 78});
    heading.Rect().SetOffsetMax({-24, -28});
    UIText& line = AddText(card, "description", description, 24, kMutedInk, TextAnchor::UpperLeft);
    line.Rect().SetOffsetMin({175, 20});
    line.Rect().SetOffsetMax({-24, -84});
    return *card.AddComponent<UIButton>();
}

} // namespace

SceneObject& ShowcaseScene::Build(Scene& scene) {
    TexturePtr panel = MakeRoundedPanel();

    SceneObject& root = scene.CreateObject("showcase_canvas");
    root.AddComponent<Canvas>()->referenceResolution = {720, 1280};
    SceneObject& background = root.CreateChild("background");
    Stretch(background);
    background.AddComponent<UIImage>()->SetColor(kPaper);

    SceneObject& screens = root.CreateChild("screens");
    Stretch(screens);

    Screen& home = AddScreen<Screen>(screens, "home", kToolkitHeader, "Hueset framework");
    SetTransitions(home, TransitionInfo::Type::Swipe, TransitionInfo::Type::Swipe);
    UIText& intro =
        AddText(home.Object(), "intro", "Screens, lists and popups", 28, kMutedInk, TextAnchor::MiddleCenter);
    intro.Rect().SetOffsetMin({0, 1280 - 225});
    intro.Rect().SetOffsetMax({0, -kHeaderHeight - 10});
    UIButton& listCard = AddCard(home.Object(), "list_card", kListCard, kListHeader, "10k", "Recycling list",
                                 Grouped(kRowCount) + " rows, few of them real", panel);
    UIButton& sectionsCard = AddCard(home.Object(), "sections_card", kSectionsCard, kSectionsHeader, "+",
                                     "Expandable list", "Rows that grow to show more", panel);
    UIButton& popupCard = AddCard(home.Object(), "popup_card", kPopupCard, kPrimary, "!", "Popup",
                                  "Zooms in with an overshoot", panel);
    UIText& hint = AddText(home.Object(), "hint", "Escape goes back; on this screen it quits", 24, kMutedInk,
                           TextAnchor::MiddleCenter);
    hint.Rect().SetOffsetMin({0, 40});
    hint.Rect().SetOffsetMax({0, -(1280 - 100)});

    ShowcaseListScreen& list = ShowcaseListScreen::Build(screens, panel);
    ShowcaseSectionsScreen& sections = ShowcaseSectionsScreen::Build(screens, panel);

    // Above the screens, over the headers: shown only away from home.
    SceneObject& backObject = root.CreateChild("back_button");
    Place(backObject, kBackButton, {88, 88});
    AddPanel(backObject, panel, kShowcaseBackButton, kShowcaseTileRadius);
    AddText(backObject, "arrow", "\u2190", 44, Color::White(), TextAnchor::MiddleCenter, kBoldFont);
    backObject.AddComponent<UIButton>();
    backObject.AddComponent<ScreenBackButton>()->fadeDuration = 0.3f;

    ShowcasePopup& popup = ShowcasePopup::Build(root, panel);

    auto* screenManager = scene.CreateObject("screen_manager").AddComponent<ScreenManager>();
    screenManager->mainScreenId = "home";
    screenManager->screens = {&home, &list, &sections};

    // Popups are set up when their manager is created, so it is configured before it is switched on.
    SceneObject& popupObject = scene.CreateObject("popup_manager");
    popupObject.SetActive(false);
    auto* popupManager = popupObject.AddComponent<PopupManager>();
    popupManager->popupInfos = {{"showcase_popup", &popup}};
    popupObject.SetActive(true);

    listCard.onClick.Connect([screenManager] { screenManager->Show("list"); });
    sectionsCard.onClick.Connect([screenManager] { screenManager->Show("sections"); });
    popupCard.onClick.Connect([popupManager] { popupManager->Show("showcase_popup"); });
    list.OnRowClicked = [popupManager](int row) {
        popupManager->Show("showcase_popup", std::string("You picked row " + Grouped(row) + "."));
    };
    return root;
}

} // namespace Tovan
