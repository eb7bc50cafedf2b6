// The image picker's scene objects: header, shortcuts, the grid of tiles and the footer.
#include "app/ImagePickerBuilder.h"

#include "app/GameLook.h"
#include "app/PopupPanelParts.h"
#include "persistence/ButtonSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIText.h"
#include "screens/ImagePickerListItem.h"
#include "screens/ImagePickerPopup.h"
#include "ui/UIBuilder.h"

#include <algorithm>

namespace Tovan::Hueset {

namespace {

using B = ImagePickerBuilder;
using namespace GameLook;
using PopupPanelParts::AddLabel;

constexpr float kRoundButton = 88;
constexpr float kChipWidth = 284;
constexpr float kChipHeight = 80;
// The round buttons' discs and the chips' faces sit on clear boxes at least this tall, which take
// the presses round them.
constexpr float kHit = std::max(kRoundButton, kTouchTarget);
// The chip face is 80 tall, but the box that takes the press grows to kTouchTarget when that is
// larger; the face keeps its size in the middle.
constexpr float kChipHit = std::max(kChipHeight, kTouchTarget);
// The title starts past the up button's disc: 40 of margin, 88 of disc and a gap of 28 put its
// left edge at 156.
constexpr float kTitleLeft = 40 + kRoundButton + 28;
constexpr float kThumbnailInset = 14;
constexpr float kNameHeight = 56;
// With tiles of 280 and gaps of 28, a panel 1000 wide leaves 936 inside this padding: three
// columns take 896, and a fourth would need 1204.
constexpr LayoutPadding kGridPadding{32, 32, 32, 40};

// Covers the parent less the given bands at each edge.
void Inset(SceneObject& object, float left, float bottom, float right, float top) {
    // With the anchors on opposite corners, the offsets are distances from the parent's edges, so
    // the right and top bands go in negated. Bands of 170 at the bottom and 301 at the top give
    // offsets of 170 and -301, and the object follows the parent's size.
    object.Rect().SetAnchors({0, 0}, {1, 1});
    object.Rect().SetOffsetMin({left, bottom});
    object.Rect().SetOffsetMax({-right, -top});
}

// A label whose left edge stays `left` from the parent's left side and whose right edge stays
// `right` from its right side, centred `fromTop` below the top.
UIText& AddLeftLabel(SceneObject& parent, const char* name, float fontSize, Color color, const char* font,
                     float left, float right, float fromTop, float height) {
    UIText& label = UIBuilder::AddText(parent, name, "", fontSize, color, TextAnchor::MiddleLeft, font);
    // Text wider than the label runs on in one line instead of wrapping; a caller that wants
    // wrapping sets the overflow again, as the footer hint does.
    label.SetOverflow(HorizontalOverflow::Overflow, VerticalOverflow::Truncate);
    label.Object().Rect().SetAnchors({0, 1}, {1, 1});
    // Offsets count down from the top edge as negative numbers. The title, centred 76 below the
    // top and 72 tall, gets -112 here and -40 for its upper edge.
    label.Object().Rect().SetOffsetMin({left, -fromTop - height / 2});
    label.Object().Rect().SetOffsetMax({-right, -fromTop + height / 2});
    return label;
}

} // namespace

// One texture serves the whole popup; each AddPanel call gives it its own colour and corner
// radius.
ImagePickerBuilder::ImagePickerBuilder() : panel(UIBuilder::RoundedPanelTexture()) {}

// Builds from back to front, since later children are drawn over earlier ones. The popup component
// is added before the controls because their handlers capture its pointer; those buttons sit under
// the same root as the popup. The labels start empty, and the popup receives pointers to the parts
// it has to fill or switch.
ImagePickerPopup& ImagePickerBuilder::Build(SceneObject& parent) const {
    SceneObject& root = PopupPanelParts::AddPopupRoot(parent, ImagePickerPopup::ImagePickerPopupId);
    auto* popup = root.AddComponent<ImagePickerPopup>();
    SceneObject& content = root.CreateChild("panel");
    Inset(content, kMargin, kMargin, kMargin, kMargin);
    UIBuilder::AddPanel(content, panel, kCard, kPopupPanelRadius);
    // The last argument lets the back key close the popup.
    PopupPanelParts::Configure(*popup, content, true);

    // The header: the way up, the folder's name over its path, the close control; the shortcuts below.
    UIButton& up = AddRoundButton(content, "up_button", kUpGlyph);
    // AddRoundButton sets a size but no place, so the caller must place its button. A centre of 84
    // from the left puts the disc from 40 to 128, level with the chips' left edge.
    UIBuilder::PlaceFromTopLeft(up.Object(), {40 + kRoundButton / 2, 96}, {kHit, kHit});
    up.onClick.Connect([popup] { popup->GoUp(); });
    popup->upButton = &up.Object();
    // The right edge stays 160 from the panel's side, clear of the close disc, which ends 128 from
    // it.
    popup->titleText = &AddLeftLabel(content, "title", 54, kInk, kBoldFont, kTitleLeft, 160, 76, 72);
    popup->pathText = &AddLeftLabel(content, "path", kLeastFontSize, kMutedInk, kFont, kTitleLeft, 160, 132,
                                    kLeastFontSize + 10);
    UIButton& close = AddRoundButton(content, "close", kCloseGlyph);
    UIBuilder::PlaceFromTopRight(close.Object(), {40 + kRoundButton / 2, 96}, {kHit, kHit});
    // AddRoundButton has already added a ButtonSound with the click sound; this swaps the sound on
    // that component instead of adding a second one.
    close.Object().GetComponent<ButtonSound>()->soundId = "button_back";
    close.onClick.Connect([popup] { popup->Cancel(); });
    AddChip(content, "pictures_button", kPictureGlyph, "Pictures", 40).onClick.Connect([popup] {
        popup->OpenPicturesFolder();
    });
    // The second chip starts 20 past the first: 40 + 284 + 20 = 344.
    AddChip(content, "home_button", kHomeGlyph, "Home", 40 + kChipWidth + 20).onClick.Connect([popup] {
        popup->OpenHomeFolder();
    });
    SceneObject& rule = content.CreateChild("header_rule");
    rule.Rect().SetAnchors({0, 1}, {1, 1});
    // The line is 2 thick and straddles the header's lower edge, from 299 to 301 below the top.
    rule.Rect().SetOffsetMin({0, -B::kHeaderHeight - 1});
    rule.Rect().SetOffsetMax({0, -B::kHeaderHeight + 1});
    rule.AddComponent<UIImage>()->SetColor(kHairline);

    // The grid, between the header and the footer.
    SceneObject& viewport = content.CreateChild("list_viewport");
    // The extra 1 at the top starts the grid just below the header line, whose lower half reaches
    // 1 past the header band.
    Inset(viewport, 0, B::kFooterHeight, 0, B::kHeaderHeight + 1);
    // Clear, but catches drags that start between the tiles.
    viewport.AddComponent<UIImage>()->SetColor(Color::Clear());
    // Cuts off the tiles that are scrolled past the viewport, so they do not show over the header
    // or footer.
    viewport.AddComponent<RectMask>();
    auto* scroll = viewport.AddComponent<ScrollView>();
    scroll->horizontal = false;
    scroll->vertical = true;
    SceneObject& list = viewport.CreateChild("list_content");
    list.Rect().SetAnchors({0, 1}, {1, 1});
    // The pivot on the top edge keeps the first row in place while the list's height changes: the
    // list grows downwards. Its width comes from the anchors, which span the viewport.
    list.Rect().SetPivot({0, 1});
    list.Rect().SetSizeDelta({0, 0});
    list.Rect().SetAnchoredPosition({0, 0});
    auto* grid = list.AddComponent<GridLayoutGroup>();
    grid->cellSize = {kTileWidth, kTileHeight};
    grid->spacing = {kTileSpacing, kTileSpacing};
    grid->padding = kGridPadding;
    grid->childAlignment = ChildAlignment::UpperCenter;
    // The list starts with no height of its own; the grid sets it from the rows, which gives the
    // scroll view its range.
    grid->fitHeightToContent = true;
    scroll->content = &list;
    popup->listContainer = &list;
    popup->listScrollRect = scroll;
    // The template hangs from the panel, not from the list, so the grid never counts it as a tile.
    popup->listItemTemplate = &BuildListItem(content);
    // Over an empty folder, and for what went wrong; quiet, and clear of the tiles' presses.
    popup->noticeText =
        &AddLeftLabel(content, "notice", 34, kMutedInk, kFont, 0, 0, B::kHeaderHeight + 80, 60);
    // AddLeftLabel aligns to the left; with both side distances at 0 the label spans the panel,
    // and this centres its text.
    popup->noticeText->SetAlignment(TextAnchor::MiddleCenter);

    // The footer: a hint on the left, Cancel on the right.
    SceneObject& footer = content.CreateChild("footer");
    footer.Rect().SetAnchors({0, 0}, {1, 0});
    footer.Rect().SetOffsetMin({0, 0});
    footer.Rect().SetOffsetMax({0, B::kFooterHeight});
    SceneObject& footerRule = footer.CreateChild("rule");
    footerRule.Rect().SetAnchors({0, 1}, {1, 1});
    footerRule.Rect().SetOffsetMin({0, -1});
    footerRule.Rect().SetOffsetMax({0, 1});
    footerRule.AddComponent<UIImage>()->SetColor(kHairline);
    // The hint stops 400 from the right, while Cancel takes 48 + 320 = 368, which leaves 32
    // between them. It wraps within its height of 84 so that it cannot run under the button.
    UIText& hint =
        AddLeftLabel(footer, "hint", kLeastFontSize, kMutedInk, kFont, 48, 400, B::kFooterHeight / 2, 84);
    hint.SetText("Or drop a picture on the window");
    hint.SetOverflow(HorizontalOverflow::Wrap, VerticalOverflow::Truncate);
    SceneObject& cancel = footer.CreateChild("cancel_button");
    constexpr Vector2 cancelSize{320, kTouchTarget};
    cancel.Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
    cancel.Rect().SetSizeDelta(cancelSize);
    // The anchor is the middle of the footer's right edge, so the centre lies at -48 - 160 = -208
    // and the button ends 48 from the side.
    cancel.Rect().SetAnchoredPosition({-48 - cancelSize.x / 2, 0});
    UIBuilder::AddPanel(cancel, panel, kSecondary, cancelSize.y / 2);
    AddLabel(cancel, "label", "Cancel", 38, kInk, kBoldFont, cancelSize / 2, cancelSize);
    cancel.AddComponent<UIButton>()->onClick.Connect([popup] { popup->Cancel(); });
    cancel.AddComponent<ButtonSound>()->soundId = "button_back";
    return *popup;
}

// Makes the switched-off template of one tile: a clear box that takes the press, a square on top
// and the name below. The glyphs and colours for the different states are stored on the item, so
// that it can change its look without knowing GameLook.
ImagePickerListItem& ImagePickerBuilder::BuildListItem(SceneObject& parent) const {
    SceneObject& object = parent.CreateChild("image_picker_list_item");
    object.Rect().SetSizeDelta({kTileWidth, kTileHeight});
    // Clear, but what a press lands on; the tile below shows the pressed tint.
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    // The button first: the item looks it up when it is first switched on.
    auto* button = object.AddComponent<UIButton>();
    object.AddComponent<ButtonSound>()->soundId = "button_click";
    auto* item = object.AddComponent<ImagePickerListItem>();
    SceneObject& tile = object.CreateChild("tile");
    UIBuilder::PlaceFromTopLeft(tile, {kTileWidth / 2, kTileWidth / 2}, {kTileWidth, kTileWidth});
    item->tileImage = &UIBuilder::AddPanel(tile, panel, kImageTile, kPickerTileRadius);
    // The square and the thumbnail let presses through to the clear box, which carries the button.
    item->tileImage->raycastTarget = false;
    item->folderTileColor = kFolderTile;
    item->imageTileColor = kImageTile;
    button->targetGraphic = item->tileImage;

    SceneObject& thumbnail = tile.CreateChild("thumbnail");
    // The inset applies on both sides: 280 - 2 * 14 = 252.
    constexpr float side = kTileWidth - 2 * kThumbnailInset;
    UIBuilder::Centre(thumbnail, {side, side});
    item->thumbnailImage = thumbnail.AddComponent<UIImage>();
    item->thumbnailImage->raycastTarget = false;
    // Made after the thumbnail, so it is drawn over it, and empty until the item sets a glyph.
    item->glyphText = &AddLabel(tile, "glyph", "", 110, kImagePlaceholderInk, kIconFont,
                                {kTileWidth / 2, kTileWidth / 2}, {kTileWidth, kTileWidth});
    item->folderGlyph = kFolderGlyph;
    item->pendingGlyph = kPictureGlyph;
    item->brokenGlyph = kBrokenImageGlyph;
    item->folderGlyphColor = kFolderGlyphInk;
    item->placeholderGlyphColor = kImagePlaceholderInk;
    item->nameText = &AddLabel(object, "name", "", kLeastFontSize, kInk, kFont,
                               {kTileWidth / 2, kTileWidth + 8 + kNameHeight / 2}, {kTileWidth, kNameHeight});
    item->nameText->SetOverflow(HorizontalOverflow::Overflow, VerticalOverflow::Truncate);
    // Switched off last, once the parts are in place, so that the template itself is not shown.
    object.SetActive(false);
    return *item;
}

// Returns a button with its click sound but no handler and no place; both are the caller's part.
// The clear outer box takes the press, while the disc inside shows the pressed tint as the
// button's target graphic.
UIButton& ImagePickerBuilder::AddRoundButton(SceneObject& parent, const char* name, const char* glyph) const {
    SceneObject& object = parent.CreateChild(name);
    object.Rect().SetSizeDelta({kHit, kHit});
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    SceneObject& disc = object.CreateChild("disc");
    UIBuilder::Centre(disc, {kRoundButton, kRoundButton});
    UIImage& face = UIBuilder::AddPanel(disc, panel, kSecondary, kRoundButton / 2);
    face.raycastTarget = false;
    AddLabel(disc, "glyph", glyph, 38, kInk, kIconFont, {kRoundButton / 2, kRoundButton / 2},
             {kRoundButton, kRoundButton});
    auto* button = object.AddComponent<UIButton>();
    button->targetGraphic = &face;
    object.AddComponent<ButtonSound>()->soundId = "button_click";
    return *button;
}

// `left` is the chip's left edge, turned here into the centre that PlaceFromTopLeft takes: 40
// becomes 40 + 142 = 182. The height is fixed, so chips line up in one row.
UIButton& ImagePickerBuilder::AddChip(SceneObject& parent, const char* name, const char* glyph,
                                      const char* label, float left) const {
    SceneObject& object = parent.CreateChild(name);
    UIBuilder::PlaceFromTopLeft(object, {left + kChipWidth / 2, 226}, {kChipWidth, kChipHit});
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    SceneObject& chip = object.CreateChild("chip");
    UIBuilder::Centre(chip, {kChipWidth, kChipHeight});
    UIImage& face = UIBuilder::AddPanel(chip, panel, kSecondary, kChipHeight / 2);
    face.raycastTarget = false;
    AddLabel(chip, "glyph", glyph, kLeastFontSize, kMutedInk, kIconFont, {60, kChipHeight / 2},
             {56, kChipHeight});
    // The glyph's box ends at 88 and this one runs from 98 to 258, inside the chip's 284.
    UIText& text = AddLabel(chip, "label", label, kLeastFontSize, kInk, kBoldFont, {98 + 80, kChipHeight / 2},
                            {160, kChipHeight});
    // Left alignment starts the words at the same distance from the glyph in each chip, whatever
    // their length.
    text.SetAlignment(TextAnchor::MiddleLeft);
    auto* button = object.AddComponent<UIButton>();
    button->targetGraphic = &face;
    object.AddComponent<ButtonSound>()->soundId = "button_click";
    return *button;
}

} // namespace Tovan::Hueset
