// The game controller's creation, its texture accessors, the level set-up hooks the level flow is
// built from, and the end-of-frame step that shows the frame's painting.
#include "game/GameController.h"

#include "game/ColorPaletteList.h"
#include "game/PowerUpButton.h"
#include "game/TextureControllerComponent.h"
#include "platform/core/Log.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "render/ColorNumbersText.h"
#include "render/PictureScrollArea.h"
#include "ui/ObjectPool.h"

namespace Tovan::Hueset {

namespace {

// Wires the controller to its scene, carries a level's textures from loading to release, and
// tidies up at the end of each frame. OnInitialize connects the input and palette signals once the
// picture's objects exist. LoadLevelTextures fills gameTextures, which the accessors read by fixed
// index, and hands the textures to the image layers. ReleaseGameTextures undoes this, and a
// missing texture reads as null throughout, which switches its layer off.
TexturePtr TextureAt(const std::vector<TexturePtr>& textures, size_t index) {
    return index < textures.size() ? textures[index] : nullptr;
}

} // namespace

// Texture and enabled state change together, so a null texture both clears the layer and stops it
// drawing. A null image is accepted, which lets callers pass optional layers unchecked.
void GameController::ShowTexture(UIImage* image, const TexturePtr& texture) {
    if (image == nullptr) {
        return;
    }
    image->SetTexture(texture);
    image->SetEnabled(texture != nullptr);
}

UIImage* GameController::AddLayerImage(SceneObject& object) {
    auto* image = object.AddComponent<UIImage>();
    // The layer only shows something, so it must not catch presses meant for what lies under it.
    image->raycastTarget = false;
    // Stays off until ShowTexture gives it a texture.
    image->SetEnabled(false);
    return image;
}

GameController::GameController() = default;

// Copies settings and scene references only; level textures, overlays and the running set-up
// routine are left out, so the copy does not share a level in progress. The references still point
// at the source's objects until RemapReferences runs. A new setting has to be added to this list
// by hand, or copies silently get its default.
GameController::GameController(const GameController& other)
    : Cloneable(other), numLevelsTillAd(other.numLevelsTillAd), categoryInfos(other.categoryInfos),
      startingCurrency(other.startingCurrency), bombCost(other.bombCost), magicWandCost(other.magicWandCost),
      bombRadius(other.bombRadius), maxCellSize(other.maxCellSize),
      maxStartingCellSize(other.maxStartingCellSize), minCellSizeForNumbers(other.minCellSizeForNumbers),
      edgePadding(other.edgePadding), grayscaleColorAlpha(other.grayscaleColorAlpha),
      selectionColorAlpha(other.selectionColorAlpha), incorrectColorAlpha(other.incorrectColorAlpha),
      pictureScrollArea(other.pictureScrollArea), pictureContainer(other.pictureContainer),
      colorPaletteList(other.colorPaletteList), bombPowerUpButton(other.bombPowerUpButton),
      wandPowerUpButton(other.wandPowerUpButton), numbersTextFont(other.numbersTextFont),
      numbersTextFontSize(other.numbersTextFontSize),
      numbersTextLetterSpacing(other.numbersTextLetterSpacing), numbersTextColor(other.numbersTextColor),
      gridLineWidth(other.gridLineWidth), gridLineColor(other.gridLineColor),
      completionRevealDuration(other.completionRevealDuration),
      enableMagnifyingGlass(other.enableMagnifyingGlass),
      magnifyingGlassYOffset(other.magnifyingGlassYOffset), magnifyingGlass(other.magnifyingGlass),
      magnifyingGlassContainer(other.magnifyingGlassContainer), paintSoundId(other.paintSoundId),
      colorCompleteSoundId(other.colorCompleteSoundId), levelCompleteSoundId(other.levelCompleteSoundId),
      helpers(other.helpers) {}

GameController::~GameController() = default;

// Covers the scene objects this controller refers to, including those inside helpers. A reference
// to an object within the cloned tree that is left out here would keep a clone acting on the
// original's object.
void GameController::RemapReferences(const CloneMap& map) {
    pictureScrollArea = map.Remap(pictureScrollArea);
    pictureContainer = map.Remap(pictureContainer);
    colorPaletteList = map.Remap(colorPaletteList);
    bombPowerUpButton = map.Remap(bombPowerUpButton);
    wandPowerUpButton = map.Remap(wandPowerUpButton);
    magnifyingGlass = map.Remap(magnifyingGlass);
    magnifyingGlassContainer = map.Remap(magnifyingGlassContainer);
    helpers.findNextCellButton = map.Remap(helpers.findNextCellButton);
    helpers.clearWrongCellsButton = map.Remap(helpers.clearWrongCellsButton);
    helpers.cellHighlight = map.Remap(helpers.cellHighlight);
}

void GameController::OnInitialize() {
    magnifyingGlassGridLines.clear();
    CreatePictureContentObjects();
    if (enableMagnifyingGlass) {
        CreateMagnifyingGlass();
    }
    BindInput();
    CreateHelperObjects();
    CreateGridLinePool();
    // Taps on the palette reach SelectColor through this signal.
    // ColorPaletteList::SetColorSelected does not raise it, so selecting from code cannot loop
    // back here.
    if (colorPaletteList != nullptr) {
        colorPaletteList->OnColorSelected.Connect([this](int index) { SelectColor(index); });
    }
    // The costs are this controller's settings; the buttons are only told them, and a scene may
    // leave either button out.
    if (bombPowerUpButton != nullptr) {
        bombPowerUpButton->SetCost(bombCost);
    }
    if (wandPowerUpButton != nullptr) {
        wandPowerUpButton->SetCost(magicWandCost);
    }
    // Last: loading the record builds the catalogue, which nothing above needs.
    InitSave();
}

// Passes the scroll area's gestures on to the picture handlers. Without a scroll area it logs and
// returns, and the rest of the initialization still goes ahead.
void GameController::BindInput() {
    if (pictureScrollArea == nullptr) {
        Log::Error("[GameController] No picture scroll area; the picture will not take input");
        return;
    }
    pictureScrollArea->OnClick.Connect([this](Vector2 pos) { OnPictureAreaClicked(pos); });
    pictureScrollArea->OnZoom.Connect([this](Vector2 pos) { OnPictureAreaZoomed(pos); });
    pictureScrollArea->OnMove.Connect([this](Vector2 pos) { OnPictureAreaMoved(pos); });
    pictureScrollArea->OnDragStart.Connect([this](Vector2 pos) { OnPictureAreaDragStart(pos); });
    pictureScrollArea->OnDragged.Connect([this](Vector2 pos) { OnPictureAreaDragged(pos); });
    pictureScrollArea->OnDragEnd.Connect([this] { OnPictureAreaDragEnd(); });
}

// Null while gameTextures is empty: before a level is loaded, after a release, or when there was
// no texture controller. The two accessors below follow the same rule.
TexturePtr GameController::MaskTexture() const {
    return TextureAt(gameTextures, MaskTextureIndex);
}

TexturePtr GameController::GrayscaleTexture() const {
    return TextureAt(gameTextures, GrayscaleTextureIndex);
}

TexturePtr GameController::ColoredTexture() const {
    return TextureAt(gameTextures, ColoredTextureIndex);
}

// Replaces the texture list without calling Release on the old entries; that is the job of
// ReleaseGameTextures. Each layer is set even when its texture is missing, so nothing of an
// earlier level stays on show.
void GameController::LoadLevelTextures(const PictureInformation& pictureInfo) {
    TextureControllerComponent* textures = TextureControllerComponent::Instance();
    if (textures == nullptr) {
        Log::Error("[GameController] There is no texture controller; {} is shown without textures",
                   pictureInfo.Id());
        // Emptying the list makes every accessor below return null, so the mask and the layers are
        // switched off by the same path as usual.
        gameTextures.clear();
    } else {
        gameTextures = textures->Controller().LoadBaseGameTextures(pictureInfo, grayscaleColorAlpha,
                                                                   incorrectColorAlpha);
    }
    // Overlays are built as colours are selected; a level without textures gets none either.
    selectionOverlays.Reset(gameTextures.empty() ? nullptr : &pictureInfo, selectionColorAlpha);
    // The old overlay belongs to the previous level's selection; a new one comes with the next
    // selected colour.
    selectionTexture = nullptr;
    TexturePtr mask = MaskTexture();
    // The mask is on only while it has a texture to take its shape from.
    if (pictureContentMask != nullptr) {
        pictureContentMask->SetEnabled(mask != nullptr);
    }
    ShowTexture(pictureMaskImage, mask);
    ShowTexture(grayscaleImage, GrayscaleTexture());
    // The image element outlives the level, so any tint it was given earlier is taken off for the
    // new grey picture.
    if (grayscaleImage != nullptr) {
        grayscaleImage->SetColor(Color::White());
    }
    ShowTexture(coloredImage, ColoredTexture());
}

void GameController::StartPictureAreaSetup(const PictureInformation& pictureInfo) {
    // A level started twice within one frame is laid out once, for the later picture.
    StopRoutine(pictureAreaSetup);
    // The routine receives a pointer, so the picture must stay alive until the set-up has
    // finished. The handle is kept for the next call to stop.
    pictureAreaSetup = StartRoutine(SetupPictureArea(&pictureInfo));
}

void GameController::ReleaseGameTextures() {
    for (size_t i = 0; i < gameTextures.size(); ++i) {
        // The grey picture may still be shown while the next level is set up, so it is only let go.
        if (i != GrayscaleTextureIndex && gameTextures[i] != nullptr) {
            // Release acts on the texture itself, not just on this reference to it, which is why
            // the layers still holding one are cleared further down.
            gameTextures[i]->Release();
        }
    }
    // Drops the controller's reference to the grey picture as well. Its image is not cleared here
    // and goes on showing it until LoadLevelTextures replaces it.
    gameTextures.clear();
    selectionOverlays.Reset(nullptr, selectionColorAlpha);
    selectionTexture = nullptr;
    // Both flags stand for painting not yet shown in the level being released; left set, they
    // would carry over to the next one.
    coloredTextureDirty = false;
    numbersDirty = false;
    // Released textures must not be drawn again.
    ShowTexture(pictureMaskImage, nullptr);
    // The magnifying glass has its own images of the same textures, so its layers have to be
    // cleared along with the main ones.
    ShowTexture(selectionImage, nullptr);
    ShowTexture(coloredImage, nullptr);
    ShowTexture(magnifyingPictureMaskImage, nullptr);
    ShowTexture(magnifyingSelectionImage, nullptr);
    ShowTexture(magnifyingColoredImage, nullptr);
}

// Painting done during the frame is shown here in one step, however many cells it touched.
void GameController::OnEndOfFrame() {
    FlushPaintedCells();
    // The scroll area drops its one-shot tap as it reports it; a tap that used nothing (off the
    // picture, a blank cell) leaves the power-up armed here, so the next press must be one-shot too.
    if (selectedPowerUp != PowerUp::None && pictureScrollArea != nullptr &&
        !pictureScrollArea->PowerUpMode()) {
        pictureScrollArea->SetPowerUpMode(true);
    }
}

} // namespace Tovan::Hueset
