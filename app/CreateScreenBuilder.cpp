// The create tab's scene objects: the preview, the slider row, one block of controls per state, the
// no-camera panel and the message strip, arranged for portrait or landscape as the tab turns.
#include "app/CreateScreenBuilder.h"

#include "app/GameLook.h"
#include "app/HomeScreensBuilder.h"
#include "create/CreatePictureController.h"
#include "game/GameController.h"
#include "persistence/ButtonSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "screens/CreateScreen.h"
#include "screens/MainScreen.h"
#include "ui/UIBuilder.h"

namespace Tovan::Hueset {

namespace {

using namespace GameLook;
using Home = HomeScreensBuilder;

// The band of controls under the preview (portrait), or the column beside it (landscape).
constexpr float kControlsHeight = 300;
constexpr float kSliderRowHeight = 120;
constexpr float kColumnWidth = 820;
constexpr float kPillHeight = 120;
constexpr float kRoundButton = 128;
constexpr float kShutter = 184;

// Text in a box of `size` whose centre lies at `centre`, measured right and down from the parent's
// top left corner. It takes no presses, so a label on a button lets the press through to the
// button's own face. The font comes before the alignment here, the other way round from
// UIBuilder::AddText.
UIText& AddLabelAt(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                   Color color, const char* font, TextAnchor alignment, Vector2 centre, Vector2 size) {
    UIText& label = UIBuilder::AddText(parent, name, text, fontSize, color, alignment, font);
    UIBuilder::PlaceFromTopLeft(label.Object(), centre, size);
    label.raycastTarget = false;
    return label;
}

// A block of controls, `size` in design units, centred in its parent.
SceneObject& AddBlock(SceneObject& parent, const std::string& name, Vector2 size) {
    SceneObject& block = parent.CreateChild(name);
    UIBuilder::Centre(block, size);
    return block;
}

// Makes `object` a button with its click sound. `face` is the graphic the button is tied to and
// may sit on a child, as the shutter's disc does; the presses then need another graphic on
// `object` itself.
UIButton& Pressable(SceneObject& object, UIImage& face, const char* soundId = "button_click") {
    auto* button = object.AddComponent<UIButton>();
    button->targetGraphic = &face;
    object.AddComponent<ButtonSound>()->soundId = soundId;
    return *button;
}

// A round white button with a glyph, centred at `centre` of its block.
UIButton& AddRoundButton(SceneObject& block, const TexturePtr& panel, const std::string& name,
                         const char* glyph, Vector2 centre) {
    SceneObject& object = block.CreateChild(name);
    UIBuilder::PlaceFromTopLeft(object, centre, {kRoundButton, kRoundButton});
    SceneObject& shadow = object.CreateChild("shadow");
    UIBuilder::Stretch(shadow);
    shadow.Rect().SetAnchoredPosition({0, -6});
    UIBuilder::AddPanel(shadow, panel, kCardShadow, kRoundButton / 2).raycastTarget = false;
    UIImage& face = UIBuilder::AddPanel(object, panel, kCard, kRoundButton / 2);
    AddLabelAt(object, "glyph", glyph, 52, kInk, kIconFont, TextAnchor::MiddleCenter,
               {kRoundButton / 2, kRoundButton / 2}, {kRoundButton, kRoundButton});
    return Pressable(object, face);
}

// A pill with a glyph and a label; primary ones are filled with the main action's colour.
UIButton& AddPill(SceneObject& block, const TexturePtr& panel, const std::string& name, const char* glyph,
                  const std::string& label, Vector2 centre, float width, bool primary) {
    SceneObject& object = block.CreateChild(name);
    UIBuilder::PlaceFromTopLeft(object, centre, {width, kPillHeight});
    UIImage& face = UIBuilder::AddPanel(object, panel, primary ? kPrimary : kCard, kPillHeight / 2);
    const Color ink = primary ? Color::White() : kInk;
    AddLabelAt(object, "glyph", glyph, 40, ink, kIconFont, TextAnchor::MiddleCenter, {60, kPillHeight / 2},
               {64, kPillHeight});
    // The label is centred in what the glyph leaves of the pill.
    const float labelWidth = width - 120;
    // For the 460 wide pill the label gets 340 units centred at 258, so it runs from 88 to 428 and
    // stops 32 short of the right end. The narrowest pill below, 250, leaves 130 for its text.
    AddLabelAt(object, "label", label, 38, ink, kBoldFont, TextAnchor::MiddleCenter,
               {88 + labelWidth / 2, kPillHeight / 2}, {labelWidth, kPillHeight});
    return Pressable(object, face);
}

// The shot: a green disc in a pale green ring.
UIButton& AddShutter(SceneObject& block, const TexturePtr& panel, Vector2 centre) {
    SceneObject& object = block.CreateChild("preview_button");
    UIBuilder::PlaceFromTopLeft(object, centre, {kShutter, kShutter});
    // The ring's panel is the one that takes the presses, as the disc over it has them turned off,
    // so a press on the ring counts as well. The disc is what the button is given as its graphic.
    UIBuilder::AddPanel(object, panel, kShutterRing, kShutter / 2);
    SceneObject& disc = object.CreateChild("shutter_disc");
    constexpr float inner = kShutter - 36;
    UIBuilder::Centre(disc, {inner, inner});
    UIImage& face = UIBuilder::AddPanel(disc, panel, kPrimary, inner / 2);
    face.raycastTarget = false;
    AddLabelAt(disc, "glyph", kCameraGlyph, 60, Color::White(), kIconFont, TextAnchor::MiddleCenter,
               {inner / 2, inner / 2}, {inner, inner});
    return Pressable(object, face, "button_click");
}

// The slider: a thin track, a fill in the accent and a white knob, on a tall strip that takes the
// presses.
UISlider& AddSlider(SceneObject& row, const TexturePtr& panel, Vector2 centre, float width) {
    SceneObject& object = row.CreateChild("difficulty_slider");
    constexpr float height = 96;
    UIBuilder::PlaceFromTopLeft(object, centre, {width, height});
    // Draws nothing, but gives the slider a strip 96 units tall to press, where the track drawn in
    // it is only 16.
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    const auto bar = [&panel](SceneObject& parent, const char* name, Color color) {
        SceneObject& line = parent.CreateChild(name);
        line.Rect().SetAnchors({0, 0.5f}, {1, 0.5f});
        line.Rect().SetSizeDelta({0, 16});
        UIBuilder::AddPanel(line, panel, color, 8).raycastTarget = false;
    };
    bar(object, "track", kPreviewBackdrop);
    SceneObject& fill = object.CreateChild("fill");
    fill.Rect().SetSizeDelta({0, 0});
    bar(fill, "bar", kAccent);
    SceneObject& handle = object.CreateChild("handle");
    handle.Rect().SetSizeDelta({64, 0});
    SceneObject& shadow = handle.CreateChild("shadow");
    UIBuilder::Centre(shadow, {64, 64}, {0, -4});
    UIBuilder::AddPanel(shadow, panel, kCardShadow, 32).raycastTarget = false;
    SceneObject& knob = handle.CreateChild("knob");
    UIBuilder::Centre(knob, {60, 60});
    UIBuilder::AddPanel(knob, panel, kCard, 30).raycastTarget = false;
    SceneObject& dot = knob.CreateChild("dot");
    UIBuilder::Centre(dot, {24, 24});
    UIBuilder::AddPanel(dot, panel, kAccent, 12).raycastTarget = false;
    auto* slider = object.AddComponent<UISlider>();
    slider->fillRect = &fill;
    slider->handleRect = &handle;
    // Set without a notification: nothing listens yet, since the controller that gets this slider
    // is made near the end of Build.
    slider->SetValueWithoutNotify(CreatePictureController::kSliderStartValue);
    return *slider;
}

// A white rounded panel covering its parent.
void AddCardBehind(SceneObject& object, const TexturePtr& panel) {
    UIBuilder::AddPanel(object, panel, kCard, kCreatePanelRadius);
}

} // namespace

CreateScreenBuilder::CreateScreenBuilder() : panel(UIBuilder::RoundedPanelTexture()) {}

// Makes the objects first, then the layout for both orientations, then the controller, and last
// links the screen and connects the buttons. The controller needs the state blocks and the slider,
// and the handlers need the controller, so the order matters. The returned pointers are to
// components under `parent`; the parts own nothing.
CreateScreenBuilder::CreateScreenParts CreateScreenBuilder::Build(SceneObject& parent) const {
    CreateScreenParts parts;
    SceneObject& object = parent.CreateChild(CreateScreen::CreateScreenId);
    UIBuilder::Stretch(object);
    auto* screen = object.AddComponent<CreateScreen>();
    for (TransitionInfo* info : {&screen->showTransition, &screen->hideTransition}) {
        info->animationType = TransitionInfo::Type::Both;
        info->animationDuration = 0.25f;
        info->swipeOffset = 0.3f;
    }
    parts.screen = screen;
    AddLabelAt(object, "title", "Create", 64, kInk, kBoldFont, TextAnchor::MiddleLeft,
               {kScreenMargin + 330, Home::kHeaderHeight / 2}, {660, 96});

    // The preview: the largest square that fits its area, on a pale backdrop until a frame comes.
    SceneObject& area = object.CreateChild("preview_area");
    SceneObject& image = area.CreateChild("camera_image");
    image.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* cameraImage = image.AddComponent<UIImage>();
    cameraImage->SetColor(Color::White());
    cameraImage->raycastTarget = false;

    // Without a camera: the panel says so over the preview and offers the gallery.
    SceneObject& noCamera = area.CreateChild("no_camera");
    UIBuilder::Stretch(noCamera);
    AddCardBehind(noCamera, panel);
    SceneObject& noCameraColumn = AddBlock(noCamera, "column", {760, 560});
    SceneObject& halo = noCameraColumn.CreateChild("camera_halo");
    UIBuilder::PlaceFromTopLeft(halo, {380, 110}, {200, 200});
    UIBuilder::AddPanel(halo, panel, kAccentPale, 100).raycastTarget = false;
    AddLabelAt(noCameraColumn, "glyph", kCameraGlyph, 84, kAccent, kIconFont, TextAnchor::MiddleCenter,
               {380, 110}, {200, 200});
    AddLabelAt(noCameraColumn, "heading", "No camera found", 50, kInk, kBoldFont, TextAnchor::MiddleCenter,
               {380, 270}, {740, 72});
    AddLabelAt(noCameraColumn, "hint", "Make a picture from one of your photos instead.", 34, kMutedInk,
               kFont, TextAnchor::MiddleCenter, {380, 366}, {700, 90});
    parts.noCameraGalleryButton = &AddPill(noCameraColumn, panel, "gallery_button", kGalleryGlyph,
                                           "Pick a photo", {380, 500}, 460, true);
    noCamera.SetActive(false);

    // Why a picture could not be made: a dark strip over the bottom of the preview area.
    SceneObject& strip = area.CreateChild("message");
    strip.Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    // With anchor and pivot both at the bottom centre, the 24 below is the gap between the strip's
    // lower edge and that of the preview area.
    strip.Rect().SetPivot({0.5f, 0});
    strip.Rect().SetSizeDelta({900, 120});
    strip.Rect().SetAnchoredPosition({0, 24});
    UIBuilder::AddPanel(strip, panel, kNotification, 60).raycastTarget = false;
    auto* messageGroup = strip.AddComponent<GroupAlpha>();
    // The strip is hidden by its alpha rather than switched off, and the screen is handed the
    // group to change it. With input off as well, an invisible strip blocks nothing beneath it.
    messageGroup->alpha = 0;
    messageGroup->interactive = false;
    messageGroup->blocksInput = false;
    UIText& message = AddLabelAt(strip, "text", "", 30, Color::White(), kFont, TextAnchor::MiddleCenter,
                                 {450, 60}, {840, 110});

    // The slider row: the size in cells on the right.
    SceneObject& sliderRow = object.CreateChild("size_row");
    sliderRow.Rect().SetSizeDelta({0, kSliderRowHeight});
    SceneObject& sliderBlock = AddBlock(sliderRow, "block", {kColumnWidth - 2 * 40, kSliderRowHeight});
    // In this 740 wide block the label runs from 0 to 120, the slider from 150 to 570 and the size
    // text from 580 to 740. Widening one means moving its neighbours, as the positions are fixed
    // numbers.
    constexpr float rowWidth = kColumnWidth - 2 * 40;
    AddLabelAt(sliderBlock, "label", "Size", 36, kMutedInk, kBoldFont, TextAnchor::MiddleLeft,
               {60, kSliderRowHeight / 2}, {120, 60});
    parts.difficultySlider = &AddSlider(sliderBlock, panel, {rowWidth / 2 - 10, kSliderRowHeight / 2}, 420);
    UIText& sizeText = AddLabelAt(sliderBlock, "size", "", 36, kInk, kBoldFont, TextAnchor::MiddleRight,
                                  {rowWidth - 80, kSliderRowHeight / 2}, {160, 60});

    // One block of controls per state, centred in the controls band.
    SceneObject& controls = object.CreateChild("controls");
    // The four blocks share this size, 740 x 300, and lie on top of each other in the band, so
    // they are meant to be active one at a time. They start switched off, and the controller is
    // handed them below.
    constexpr Vector2 block{kColumnWidth - 80, kControlsHeight};
    const float middle = block.x / 2;

    SceneObject& capturing = AddBlock(controls, "capturing", block);
    // The round buttons lie 250 to each side of the shutter, at 120 and 620. The shutter is 184
    // wide and they are 128, which leaves 94 between the edges.
    parts.galleryButton =
        &AddRoundButton(capturing, panel, "gallery_button", kGalleryGlyph, {middle - 250, 130});
    AddLabelAt(capturing, "gallery_label", "Photos", 28, kMutedInk, kBoldFont, TextAnchor::MiddleCenter,
               {middle - 250, 226}, {200, 40});
    parts.previewButton = &AddShutter(capturing, panel, {middle, 130});
    parts.switchCameraButton =
        &AddRoundButton(capturing, panel, "switch_camera_button", kSwitchCameraGlyph, {middle + 250, 130});
    capturing.SetActive(false);

    SceneObject& previewing = AddBlock(controls, "previewing", block);
    parts.retakeButton =
        &AddPill(previewing, panel, "retake_button", kRetakeGlyph, "Retake", {middle - 214, 130}, 280, false);
    parts.processButton =
        &AddPill(previewing, panel, "process_button", kWandGlyph, "Create", {middle + 146, 130}, 380, true);
    previewing.SetActive(false);

    SceneObject& processing = AddBlock(controls, "processing", block);
    SceneObject& spinner = processing.CreateChild("spinner");
    UIBuilder::PlaceFromTopLeft(spinner, {middle, 92}, {110, 110});
    AddLabelAt(spinner, "glyph", kSpinnerGlyph, 96, kAccent, kIconFont, TextAnchor::MiddleCenter, {55, 55},
               {110, 110});
    AddLabelAt(processing, "heading", "Making your picture", 40, kInk, kBoldFont, TextAnchor::MiddleCenter,
               {middle, 196}, {block.x, 60});
    UIText& elapsed = AddLabelAt(processing, "elapsed", "0.0 s", 32, kMutedInk, kFont,
                                 TextAnchor::MiddleCenter, {middle, 250}, {block.x, 50});
    processing.SetActive(false);

    SceneObject& reviewing = AddBlock(controls, "reviewing", block);
    // Makes a 60 unit disc in a 72 unit rim, which leaves a border of 6, and returns the disc's
    // image, so that a new colour goes to the disc and the rim keeps its own.
    const auto swatch = [&](const char* name, float x) -> UIImage& {
        SceneObject& rim = reviewing.CreateChild(name);
        UIBuilder::PlaceFromTopLeft(rim, {x, 36}, {72, 72});
        UIBuilder::AddPanel(rim, panel, kSwatchRim, 36).raycastTarget = false;
        SceneObject& disc = rim.CreateChild("colour");
        UIBuilder::Centre(disc, {60, 60});
        UIImage& colour = UIBuilder::AddPanel(disc, panel, kInk, 30);
        colour.raycastTarget = false;
        return colour;
    };
    UIImage& swatchA = swatch("swatch_a", middle - 44);
    UIImage& swatchB = swatch("swatch_b", middle + 44);
    // The rows of this block are packed tight: the swatches end at 72, the text takes 72 to 152
    // and the pills start at 160. The text starts empty, and the screen is given it to fill.
    UIText& reviewText = AddLabelAt(reviewing, "text", "", 30, kInk, kFont, TextAnchor::MiddleCenter,
                                    {middle, 112}, {block.x, 80});
    parts.keepColorsButton = &AddPill(reviewing, panel, "keep_colors_button", kCheckGlyph, "Keep",
                                      {middle - 245, 220}, 250, false);
    parts.fewerColorsButton = &AddPill(reviewing, panel, "fewer_colors_button", kWandGlyph, "Fewer colours",
                                       {middle + 145, 220}, 450, true);
    reviewing.SetActive(false);

    // Portrait: preview, then the slider row, then the controls above the tab bar. Landscape: the
    // preview on the left, the slider row and the controls in a column on the right.
    auto* orientation = object.AddComponent<OrientationLayout>();
    // The handler is kept by the component and can run after Build has returned, so it captures
    // pointers by value and no local by reference. The objects they point to are on the same tab
    // as the component.
    SceneObject* areaObject = &area;
    SceneObject* rowObject = &sliderRow;
    SceneObject* controlsObject = &controls;
    orientation->OnOrientationChanged = [areaObject, rowObject,
                                         controlsObject](OrientationLayout::Orientation o) {
        // Each branch sets all the anchors, pivots, sizes and positions the other one sets. A turn
        // starts from the other orientation's values, so a property set in just one branch would
        // carry over into the other.
        const float bottom = Home::kTabBarHeight;
        const float top = Home::kHeaderHeight;
        UIRect& areaRect = areaObject->Rect();
        UIRect& rowRect = rowObject->Rect();
        UIRect& controlsRect = controlsObject->Rect();
        if (o == OrientationLayout::Orientation::Portrait) {
            areaRect.SetAnchors({0, 0}, {1, 1});
            // From the bottom up: tab bar, controls, slider row, a gap, then the preview, which
            // takes what height is left under the header. The slider row starts exactly where the
            // controls end.
            areaRect.SetOffsetMin({kScreenMargin, bottom + kControlsHeight + kSliderRowHeight + kCardGap});
            areaRect.SetOffsetMax({-kScreenMargin, -top});
            rowRect.SetAnchors({0, 0}, {1, 0});
            rowRect.SetPivot({0.5f, 0});
            rowRect.SetSizeDelta({0, kSliderRowHeight});
            rowRect.SetAnchoredPosition({0, bottom + kControlsHeight});
            controlsRect.SetAnchors({0, 0}, {1, 0});
            controlsRect.SetPivot({0.5f, 0});
            controlsRect.SetSizeDelta({0, kControlsHeight});
            controlsRect.SetAnchoredPosition({0, bottom});
            return;
        }
        areaRect.SetAnchors({0, 0}, {1, 1});
        areaRect.SetOffsetMin({kScreenMargin, bottom + kCardGap});
        // The preview area's right edge meets the column's left one, both at kColumnWidth +
        // kCardGap from the tab's right side. The blocks, 740 wide in a column of 820, keep 40
        // free on each side.
        areaRect.SetOffsetMax({-kColumnWidth - kCardGap, -top});
        // The free space between header and tab bar has its centre at -middle from the tab's own
        // centre: a header 20 units taller than the tab bar would put it 10 lower. This `middle`
        // hides the outer one, a block's horizontal centre.
        const float middle = (top - bottom) / 2;
        rowRect.SetAnchors({1, 0.5f}, {1, 0.5f});
        rowRect.SetPivot({1, 0.5f});
        rowRect.SetSizeDelta({kColumnWidth, kSliderRowHeight});
        // Row and controls are centred as one stack of 420 units around -middle: the row's centre
        // is 150 above it, so it covers +90 to +210, and the controls' centre is 60 below it,
        // covering -210 to +90.
        rowRect.SetAnchoredPosition({-kCardGap, -middle + kControlsHeight / 2});
        controlsRect.SetAnchors({1, 0.5f}, {1, 0.5f});
        controlsRect.SetPivot({1, 0.5f});
        controlsRect.SetSizeDelta({kColumnWidth, kControlsHeight});
        controlsRect.SetAnchoredPosition({-kCardGap, -middle - kSliderRowHeight / 2});
    };
    // Comes after the handler is in place, which is where the preview area and the controls band
    // get their anchors and sizes.
    orientation->Refresh();

    // The controller lives on the tab, which stays active while hidden, so it follows a running
    // conversion from any screen.
    SceneObject& controllerObject = object.CreateChild("create_picture_controller");
    // The object is off while the component is added and its fields are set, so the controller is
    // not active with only part of its links. A new field belongs before the SetActive(true)
    // below.
    controllerObject.SetActive(false);
    auto* controller = controllerObject.AddComponent<CreatePictureController>();
    controller->cameraImageParent = &area.Rect();
    controller->cameraImage = cameraImage;
    controller->difficultySlider = parts.difficultySlider;
    controller->switchCameraButton = &parts.switchCameraButton->Object();
    controller->capturingContainer = &capturing;
    controller->previewContainer = &previewing;
    controller->processingContainer = &processing;
    controller->reviewContainer = &reviewing;
    // A static function, so the hook does not depend on the builder still being there when a
    // picture is finished.
    controller->startLevel = &CreateScreenBuilder::StartLevelInGame;
    controllerObject.SetActive(true);
    parts.controller = controller;

    screen->controller = controller;
    screen->noCameraContainer = &noCamera;
    screen->sizeText = &sizeText;
    screen->spinner = &spinner;
    screen->elapsedText = &elapsed;
    screen->reviewText = &reviewText;
    screen->reviewSwatchA = &swatchA;
    screen->reviewSwatchB = &swatchB;
    screen->messageContainer = messageGroup;
    screen->messageText = &message;

    // The handlers hold `controller` and `screen` by value, as `parts` is a local that is gone
    // after the return. Retake goes through the screen; the other buttons call the controller, and
    // both gallery buttons do the same thing.
    parts.previewButton->onClick.Connect([controller] { controller->Preview(); });
    parts.processButton->onClick.Connect([controller] { controller->Process(); });
    parts.switchCameraButton->onClick.Connect([controller] { controller->SwitchCamera(); });
    parts.galleryButton->onClick.Connect([controller] { controller->GetDeviceImage(); });
    parts.noCameraGalleryButton->onClick.Connect([controller] { controller->GetDeviceImage(); });
    parts.retakeButton->onClick.Connect([screen] { screen->Retake(); });
    parts.keepColorsButton->onClick.Connect([controller] { controller->AcceptResult(); });
    parts.fewerColorsButton->onClick.Connect([controller] { controller->ProcessWithFewerColors(); });
    return parts;
}

CreateScreenBuilder::CreateScreenParts
CreateScreenBuilder::AddToHome(const HomeScreensBuilder::HomeScreens& home,
                               const HomeScreensBuilder& homeBuilder) const {
    // The tab is built first because the group's entry pairs its screen with the new button's
    // navButton. `home` is const, but the group it points to is changed here.
    CreateScreenParts parts = Build(home.mainScreen->Object());
    HomeScreensBuilder::TabButton tab = homeBuilder.AddTabButton(*home.tabBar, kCameraGlyph, "Create");
    tab.button->Object().SetName(kCreateTabName);
    MainScreen* group = home.mainScreen;
    tab.button->onClick.Connect([group] { group->TryShowCreateScreen(); });
    group->subScreens.push_back({parts.screen, tab.navButton});
    return parts;
}

// Returns before touching the catalogue when there is no game. After that the picture is added
// first and the level is tried second, so a false from the last line leaves the new picture in the
// catalogue.
bool CreateScreenBuilder::StartLevelInGame(const std::string& pictureText) {
    GameController* game = GameController::Instance();
    if (game == nullptr) {
        return false;
    }
    // This must stay a reference to the catalogue's own entry: the last line tells whether the
    // level opened by comparing addresses, which would fail for a copy.
    PictureInformation& picture = game->Catalogue().AddCreatedPicture(pictureText);
    picture.InitProgress();
    game->StartLevel(picture);
    return game->ActivePictureInfo() == &picture;
}

} // namespace Tovan::Hueset
