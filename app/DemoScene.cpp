// Builds the toolkit demo scene: its panel, masked picture, list of rows and recolouring button.
#include "app/DemoScene.h"

#include "app/GameLook.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIText.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/UIBuilder.h"

#include <cmath>
#include <string>

namespace Tovan {

namespace {

using namespace Hueset::GameLook;

// The centre's y counts down from the canvas's top edge: the list viewport at 920 with height 600
// covers 620 to 1220 of the 1280 units.
void Place(SceneObject& object, float centreX, float centreYFromTop, float width, float height) {
    UIBuilder::PlaceFromTopLeft(object, {centreX, centreYFromTop}, {width, height});
}

UIText& AddText(SceneObject& parent, const std::string& name, const std::string& text, float size,
                Color color, TextAnchor alignment, const char* font = kFont) {
    return UIBuilder::AddText(parent, name, text, size, color, alignment, font);
}

// A small pixel-art picture of coloured cells, drawn with point filtering.
TexturePtr MakeCheckerPicture() {
    auto texture = std::make_shared<Texture>(8, 8, FilterMode::Point);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Halving x and y with integer division makes blocks of two by two pixels, and their
            // sum steps the colour along each diagonal. The index stays within 1 to 4, so the
            // swatch's starting colour, entry 0, never appears here: pixel (7, 7) gives 3 + 3 = 6,
            // 6 % 4 = 2, entry 3.
            texture->SetPixel(x, y, kSampleColors[1 + (x / 2 + y / 2) % 4]);
        }
    }
    texture->Apply();
    return texture;
}

} // namespace

SceneObject& DemoScene::Build(Scene& scene) {
    SceneObject& root = scene.CreateObject("demo_canvas");
    auto* canvas = root.AddComponent<Canvas>();
    canvas->referenceResolution = {720, 1280};

    SceneObject& background = root.CreateChild("background");
    UIBuilder::Stretch(background);
    background.AddComponent<UIImage>()->SetColor(kPaper);

    SceneObject& header = root.CreateChild("header");
    // Anchored to both top corners, the header follows the canvas's width; the zero in its size
    // delta adds nothing to that, and 160 is its height, hanging down from the pivot on the top
    // edge.
    header.Rect().SetAnchors({0, 1}, {1, 1});
    header.Rect().SetPivot({0.5f, 1});
    header.Rect().SetSizeDelta({0, 160});
    header.AddComponent<UIImage>()->SetColor(kToolkitHeader);
    AddText(header, "title", "Hueset toolkit demo", 44, Color::White(), TextAnchor::MiddleCenter, kBoldFont);

    // A masked picture: the checker texture clipped to a disc.
    SceneObject& maskObject = root.CreateChild("picture_mask");
    Place(maskObject, 200, 360, 280, 280);
    maskObject.AddComponent<UIImage>()->SetTexture(UIBuilder::DiscTexture(256));
    // The disc only lends its shape: it is not drawn itself, and the picture has to be its child
    // to be clipped by it.
    maskObject.AddComponent<UIMask>()->showMaskGraphic = false;
    SceneObject& picture = maskObject.CreateChild("picture");
    UIBuilder::Stretch(picture);
    picture.AddComponent<UIImage>()->SetTexture(MakeCheckerPicture());

    // A swatch and the button that recolours it.
    SceneObject& swatch = root.CreateChild("swatch");
    Place(swatch, 540, 280, 200, 120);
    auto* swatchImage = swatch.AddComponent<UIImage>();
    swatchImage->SetColor(kSampleColors[0]);

    SceneObject& buttonObject = root.CreateChild("button");
    Place(buttonObject, 540, 440, 240, 100);
    buttonObject.AddComponent<UIImage>()->SetColor(kInk);
    auto* button = buttonObject.AddComponent<UIButton>();
    AddText(buttonObject, "label", "Recolour", 34, Color::White(), TextAnchor::MiddleCenter, kBoldFont);
    // The swatch's colour is the only state, so clicks alternate between the two colours, and any
    // other colour goes to the sample one first. The handler keeps a plain pointer, so the
    // swatch's image must live as long as the button can be clicked.
    button->onClick.Connect([swatchImage] {
        bool before = swatchImage->GetColor() == kSampleColors[0];
        swatchImage->SetColor(before ? kPrimary : kSampleColors[0]);
    });

    // A scrolling list of rows clipped to its viewport, stacked by a vertical layout.
    SceneObject& viewport = root.CreateChild("list_viewport");
    Place(viewport, 360, 920, 640, 600);
    viewport.AddComponent<UIImage>()->SetColor(kDemoListBackdrop);
    viewport.AddComponent<RectMask>();
    SceneObject& content = viewport.CreateChild("content");
    content.Rect().SetAnchors({0, 1}, {1, 1});
    content.Rect().SetPivot({0.5f, 1});
    // The height starts at zero and comes from the rows once the layout runs; the top pivot makes
    // the content grow downwards.
    content.Rect().SetSizeDelta({0, 0});
    auto* layout = content.AddComponent<VerticalLayoutGroup>();
    layout->spacing = 4;
    layout->controlChildWidth = true;
    layout->childForceExpandWidth = true;
    layout->fitHeightToContent = true;
    // Thirty rows of 92 with 29 gaps of 4 come to 2876 units, far more than the viewport's 600, so
    // the list has something to scroll.
    for (int i = 0; i < 30; ++i) {
        SceneObject& row = content.CreateChild("row");
        row.Rect().SetSizeDelta({640, 92});
        row.AddComponent<UIImage>()->SetColor(i % 2 == 0 ? kCard : kDemoRowOdd);
        // The tag colours the word alone; the number after it keeps the ink colour.
        UIText& label = AddText(row, "label", "<color=#5B8DEFFF>Row</color> " + std::to_string(i + 1), 32,
                                kInk, TextAnchor::MiddleLeft);
        label.Rect().SetOffsetMin({28, 0});
    }
    auto* scroll = viewport.AddComponent<ScrollView>();
    scroll->content = &content;
    scroll->horizontal = false;
    scroll->vertical = true;
    // Runs after the last row is added, so that the content has its full height when the scene is
    // handed back.
    layout->RebuildImmediate();

    return root;
}

} // namespace Tovan
