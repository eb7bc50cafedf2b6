// The showcase's popup and its build: the dim layer, the panel, its title, message and close
// button, and the zoom.
#include "app/ShowcasePopup.h"

#include "app/GameLook.h"
#include "app/ShowcaseParts.h"
#include "app/ShowcaseScene.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <string>

namespace Tovan {

using namespace Hueset::GameLook;
using namespace ShowcaseParts;

namespace {

// A pill of the accent colour with a white label.
UIButton& AddButton(SceneObject& parent, const std::string& name, const std::string& label, Vector2 centre,
                    Vector2 size, const TexturePtr& panel) {
    SceneObject& object = parent.CreateChild(name);
    Place(object, centre, size);
    AddPanel(object, panel, kPrimary, size.y / 2);
    AddText(object, "label", label, 30, Color::White(), TextAnchor::MiddleCenter, kBoldFont);
    return *object.AddComponent<UIButton>();
}

} // namespace

void ShowcasePopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    const auto* text = DataAs<std::string>(inData, "ShowcasePopup");
    message->SetText(text != nullptr ? *text : defaultMessage);
}

void ShowcasePopup::RemapReferences(const CloneMap& map) {
    Popup::RemapReferences(map);
    message = map.Remap(message);
}

ShowcasePopup& ShowcasePopup::Build(SceneObject& root, const TexturePtr& panel) {
    SceneObject& object = root.CreateChild("showcase_popup");
    Stretch(object);
    // The dim layer catches every touch, so nothing under an open popup can be pressed.
    object.AddComponent<UIImage>()->SetColor(kShowcaseDim);
    SceneObject& content = object.CreateChild("panel");
    Place(content, {360, 640}, {560, 400});
    AddPanel(content, panel, kCard, kShowcasePopupRadius);
    UIText& title = AddText(content, "title", "Zoomed in", 40, kInk, TextAnchor::MiddleCenter, kBoldFont);
    title.Rect().SetOffsetMin({24, 280});
    title.Rect().SetOffsetMax({-24, -40});
    auto* popup = object.AddComponent<ShowcasePopup>();
    popup->message = &AddText(content, "message", "", 28, kMutedInk, TextAnchor::MiddleCenter);
    popup->message->Rect().SetOffsetMin({40, 150});
    popup->message->Rect().SetOffsetMax({-40, -130});
    popup->defaultMessage = "This panel grew from nothing along an overshooting curve.";
    // The close button sits 130 below the panel's centre: at (360, 770) on the screen.
    UIButton& close = AddButton(content, "close", "Close", {280, 330}, {240, 88}, panel);
    close.onClick.Connect([popup] { popup->HideWithAction("close"); });
    popup->animType = Popup::AnimType::Zoom;
    popup->animDuration = 0.35f;
    popup->animCurve = AnimationCurve::BackOut(0.12f);
    popup->animContainer = &content.Rect();
    popup->canAndroidBackClosePopup = true;
    return *popup;
}

} // namespace Tovan
