// The game screen put together: its objects in drawing order (the picture area, the panel with the
// power-ups and the palette, the top bar, and the magnifying glass), arranged for the screen's
// shape and again whenever it turns, and the screen's transitions.
#include "app/GameScreenBuilder.h"

#include "app/GameLook.h"
#include "app/GameScreenArrangement.h"
#include "app/GameScreenObjects.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/UIImage.h"
#include "render/PictureScrollArea.h"
#include "screens/GameScreen.h"
#include "ui/UIBuilder.h"

namespace Tovan::Hueset {

GameScreenParts GameScreenBuilder::Build(SceneObject& parent, const GameSceneWidgets& widgets) {
    GameScreenParts parts;
    GameScreenMovers movers;
    SceneObject& object = parent.CreateChild("game");
    UIBuilder::Stretch(object);
    object.AddComponent<UIImage>()->SetColor(GameLook::kPaper);
    GameScreenObjects::BuildPictureArea(object, parts, movers);
    GameScreenObjects::BuildHelperControls(parts.pictureScrollArea->Object(), widgets, parts);
    GameScreenObjects::BuildHints(object, widgets, parts);
    GameScreenObjects::BuildPanel(object, widgets, parts, movers);
    // Above the panel: in landscape the back button and the coins lie on it.
    GameScreenObjects::BuildTopBar(object, widgets, parts, movers);
    GameScreenObjects::BuildMagnifyingGlass(object, widgets, parts);

    auto* layout = object.AddComponent<OrientationLayout>();
    layout->OnOrientationChanged = [movers](OrientationLayout::Orientation orientation) {
        GameScreenArrangement::For(orientation).ApplyTo(movers);
    };
    layout->Refresh();
    parts.orientationLayout = layout;

    auto* screen = object.AddComponent<GameScreen>();
    screen->showTransition.animationType = TransitionInfo::Type::Swipe;
    screen->hideTransition.animationType = TransitionInfo::Type::Swipe;
    for (TransitionInfo* info : {&screen->showTransition, &screen->hideTransition}) {
        info->animationDuration = 0.3f;
        info->animationStyle = UIAnimation::Style::EaseOut;
    }
    parts.screen = screen;
    return parts;
}

} // namespace Tovan::Hueset
