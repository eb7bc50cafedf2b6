// The house ads' full-screen card and banner strip.
#include "app/HouseAdBuilder.h"

#include "ads/HouseAdView.h"
#include "app/GameLook.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/UIBuilder.h"

namespace Tovan::Fieldkit {

namespace {

using namespace Hueset::GameLook;

// Adds a text child whose box is given by its centre, measured from the parent's top-left corner.
// It fixes the argument order for the callers below, which pass the font before the anchor while
// UIBuilder::AddText takes them the other way round.
void AddLabel(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
              Color color, const char* font, TextAnchor anchor, Vector2 centre, Vector2 size) {
    UIText& label = UIBuilder::AddText(parent, name, text, fontSize, color, anchor, font);
    UIBuilder::PlaceFromTopLeft(label.Object(), centre, size);
}

// The creative's picture, or the game's picture glyph on an inset when it has none.
void AddPicture(SceneObject& parent, const TexturePtr& panel, const HouseAdCreative& creative, Vector2 centre,
                float size, float radius) {
    // The frame is made in both cases, so a creative without a texture takes up the same square
    // and the layout around it doesn't shift.
    SceneObject& frame = parent.CreateChild("picture");
    UIBuilder::PlaceFromTopLeft(frame, centre, {size, size});
    UIBuilder::AddPanel(frame, panel, kInset, radius);
    if (creative.texture != nullptr) {
        SceneObject& image = frame.CreateChild("image");
        UIBuilder::Stretch(image);
        auto* picture = image.AddComponent<UIImage>();
        picture->SetTexture(creative.texture);
        // The frame is square but the texture need not be; keeping the aspect fits it inside
        // without distortion, and the inset shows in what is left over.
        picture->SetPreserveAspect(true);
    } else {
        // The glyph scales with the frame: 224 units high in the full-screen card's 560-unit
        // picture.
        AddLabel(frame, "glyph", kPictureGlyph, size * 0.4f, kInactive, kIconFont, TextAnchor::MiddleCenter,
                 {size / 2, size / 2}, {size, size});
    }
}

} // namespace

// Builds the whole tree under one root and returns the view on that root, which keeps pointers to
// the close control and its button. The card's children are placed by fixed distances from its
// top, so a change to kPictureSize or kCardHeight means checking the numbers below it.
HouseAdView& HouseAdBuilder::BuildFullScreen(SceneObject& parent, const HouseAdCreative& creative) {
    TexturePtr panel = UIBuilder::RoundedPanelTexture();
    SceneObject& root = parent.CreateChild("house_ad");
    UIBuilder::Stretch(root);
    // The backdrop takes every touch, so nothing beneath reacts while the ad is up.
    root.AddComponent<UIImage>()->SetColor(kPaper);

    SceneObject& card = root.CreateChild("card");
    UIBuilder::Centre(card, {kCardWidth, kCardHeight});
    UIBuilder::AddPanel(card, panel, kCard, kPopupPanelRadius);
    constexpr float middle = kCardWidth / 2;
    AddLabel(card, "sponsor", "From Hueset", 30, kMutedInk, kBoldFont, TextAnchor::MiddleCenter, {middle, 70},
             {760, 48});
    // The picture spans 130 to 690 down the card; the title's box follows at 725 to 855 and the
    // line's at 860 to 970, inside the card's 1040.
    AddPicture(card, panel, creative, {middle, 130 + kPictureSize / 2}, kPictureSize, kPictureFrameRadius);
    // A title may take two lines ("Make a picture from your photo" does); a short one stays
    // centred in the same room.
    AddLabel(card, "title", creative.title, 52, kInk, kBoldFont, TextAnchor::MiddleCenter, {middle, 790},
             {780, 130});
    AddLabel(card, "line", creative.line, 34, kMutedInk, kFont, TextAnchor::MiddleCenter, {middle, 915},
             {780, 110});

    // A child of the root rather than the card, so it sits in the screen's corner, and created
    // after the card so that it comes later in the sibling order.
    SceneObject& close = root.CreateChild("house_ad_close");
    // The position names the centre, so half the size is added to keep a 40-unit margin: 40 + 56 =
    // 96 from the top and right edges.
    UIBuilder::PlaceFromTopRight(close, {40 + kCloseSize / 2, 40 + kCloseSize / 2}, {kCloseSize, kCloseSize});
    UIBuilder::AddPanel(close, panel, kSecondary, kCloseSize / 2);
    AddLabel(close, "glyph", kCloseGlyph, 46, kInk, kIconFont, TextAnchor::MiddleCenter,
             {kCloseSize / 2, kCloseSize / 2}, {kCloseSize, kCloseSize});
    auto* view = root.AddComponent<HouseAdView>();
    view->closeControl = &close;
    view->closeButton = close.AddComponent<UIButton>();
    // Switched off separately from the root, so activating the root alone shows the ad without its
    // close control.
    close.SetActive(false);
    root.SetActive(false);
    return *view;
}

SceneObject& HouseAdBuilder::BuildBanner(SceneObject& parent, const HouseAdCreative& creative, float height,
                                         BannerPosition position) {
    TexturePtr panel = UIBuilder::RoundedPanelTexture();
    // The left and right variants count only for their edge, as the strip spans the full width;
    // any position not listed here goes to the bottom.
    const bool top = position == BannerPosition::Top || position == BannerPosition::TopLeft ||
                     position == BannerPosition::TopRight;
    SceneObject& banner = parent.CreateChild("house_banner");
    banner.Rect().SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    // The pivot lies on the same edge as the anchors, so the height extends into the parent and
    // not past its edge.
    banner.Rect().SetPivot({0.5f, top ? 1.0f : 0.0f});
    banner.Rect().SetSizeDelta({0, height});
    banner.Rect().SetAnchoredPosition({0, 0});
    banner.AddComponent<UIImage>()->SetColor(kCard);

    SceneObject& hairline = banner.CreateChild("hairline");
    // Anchored to the edge opposite the one the banner is fixed to, where the strip meets the rest
    // of the screen.
    hairline.Rect().SetAnchors({0, top ? 0.0f : 1.0f}, {1, top ? 0.0f : 1.0f});
    hairline.Rect().SetSizeDelta({0, 3});
    hairline.AddComponent<UIImage>()->SetColor(kHairline);

    // Everything inside scales with the height: at 150 units the picture is 108, centred at 78
    // across and 75 down, with 21 units free above and below.
    const float picture = height * 0.72f;
    AddPicture(banner, panel, creative, {24 + picture / 2, height / 2}, picture, picture * 0.2f);
    SceneObject& text = banner.CreateChild("text");
    text.Rect().SetAnchors({0, 0}, {1, 1});
    // Starts 24 units after the picture's right edge, which is at 24 + picture.
    text.Rect().SetOffsetMin({48 + picture, 0});
    text.Rect().SetOffsetMax({-24, 0});
    UIText& title = UIBuilder::AddText(text, "title", creative.title, height * 0.3f, kInk,
                                       TextAnchor::MiddleLeft, kBoldFont);
    title.Object().Rect().SetAnchors({0, 0.5f}, {1, 1});
    // The two lines sit a little in from the strip's edges, towards its middle.
    title.Object().Rect().SetOffsetMin({0, 0});
    title.Object().Rect().SetOffsetMax({0, -height * 0.1f});
    UIText& line = UIBuilder::AddText(text, "line", creative.line, height * 0.24f, kMutedInk,
                                      TextAnchor::MiddleLeft, kFont);
    line.Object().Rect().SetAnchors({0, 0}, {1, 0.5f});
    // Mirrors the title's inset: with a height of 150, each text gets a 60-unit box, 15 units in
    // from its edge.
    line.Object().Rect().SetOffsetMin({0, height * 0.1f});
    line.Object().Rect().SetOffsetMax({0, 0});
    return banner;
}

} // namespace Tovan::Fieldkit
