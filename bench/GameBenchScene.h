// The game screen's picture area for benchmarks: a full-screen scroll area over the picture
// layers, the magnifying glass and a texture controller, with a picture opened and zoomed so that
// cells are just large enough to show numbers (40 pixels: a 1600 x 2400 area shows 40 x 60 cells).
#pragma once

#include "game/GameController.h"
#include "game/TextureControllerComponent.h"
#include "platform/input/EventSystem.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRenderer.h"
#include "render/ColorNumbersText.h"
#include "render/PictureScrollArea.h"

#include <array>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <functional>
#include <string>
#include <vector>

namespace Tovan::Hueset::Bench {

constexpr int kSceneWidth = 1600;
constexpr int kSceneHeight = 2400;
constexpr float kFrameTime = 1.0f / 60.0f;

// A `size` x `size` picture file of `colours` colours with `number(x, y)` in each cell.
inline std::string SquarePictureFile(int size, int colours, const std::function<int(int, int)>& number) {
    std::string text = fmt::format("1\nbench\nFalse,0\nTrue,10\n{},{}\n", size, size);
    text.reserve(text.size() + static_cast<size_t>(size) * static_cast<size_t>(size) * 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (x > 0) {
                text += ',';
            }
            text += std::to_string(number(x, y));
        }
        text += '\n';
    }
    for (int c = 0; c < colours; ++c) {
        text += fmt::format("{},{},{}\n", (c % 7) / 6.0f, (c % 5) / 4.0f, (c % 3) / 2.0f);
    }
    return text;
}

// The scene without a level: what stands behind the home screen's picture lists.
class GameBenchScene {
public:
    GameBenchScene() {
        scene.SetService<FontLibrary>(&fonts);
        list.width = kSceneWidth;
        list.height = kSceneHeight;
        SceneObject& root = scene.CreateObject("canvas");
        auto* canvas = root.AddComponent<Canvas>();
        canvas->referenceResolution = {kSceneWidth, kSceneHeight};
        canvas->SetScreenSize(kSceneWidth, kSceneHeight);
        events = scene.CreateObject("event_system").AddComponent<EventSystem>();
        scene.CreateObject("texture_controller").AddComponent<TextureControllerComponent>();

        SceneObject& areaObject = root.CreateChild("picture_area");
        Stretch(areaObject);
        areaObject.AddComponent<UIImage>()->SetColor(Color(0.95f, 0.95f, 0.95f, 1));
        SceneObject& content = areaObject.CreateChild("content");
        Stretch(content);
        area = areaObject.AddComponent<PictureScrollArea>();
        area->content = &content;
        area->delayTillDrag = 0.05f;

        SceneObject& glass = root.CreateChild("magnifying_glass");
        glass.Rect().SetSizeDelta({360, 360});
        glass.AddComponent<UIImage>()->raycastTarget = false;
        SceneObject& magnified = glass.CreateChild("magnified");
        Stretch(magnified);

        SceneObject& controllerObject = scene.CreateObject("game_controller");
        controllerObject.SetActive(false);
        game = controllerObject.AddComponent<GameController>();
        game->pictureScrollArea = area;
        game->pictureContainer = &content;
        game->magnifyingGlass = &glass;
        game->magnifyingGlassContainer = &magnified;
        game->numbersTextFontSize = 40;
        controllerObject.SetActive(true);
        scene.RunFrame(kFrameTime);
    }

    // Opens `picture` as a level does (textures, first colour selected, the layout one frame
    // later) and runs that frame; the frame's draw list is built but not zoomed yet.
    void Open(PictureInformation& picture) {
        opened = &picture;
        game->SetActivePictureInfo(&picture);
        game->LoadLevelTextures(picture);
        game->SelectColor(0);
        game->StartPictureAreaSetup(picture);
        scene.RunFrame(kFrameTime);
        BuildList();
    }

    // Zooms about the centre until cells are 40.5 pixels, just past the size that shows numbers.
    void ZoomToNumbers() {
        float openingCell = game->PictureContentArea()->Rect().LocalScale().x * game->maxCellSize;
        area->UpdateMouseWheel({kSceneWidth * 0.5f, kSceneHeight * 0.5f},
                               (40.5f / openingCell - 1) / area->mouseWheelZoomScale);
        Frame();
    }

    // One frame with `input` as its input step, then the draw list.
    void Frame(const std::vector<InputEvent>& input = {}) {
        scene.RunFrame(kFrameTime, [&] { events->ProcessEvents(input); });
        BuildList();
    }

    void BuildList() {
        list.Clear();
        renderer.Build(scene, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }

    // The screen position of a cell's centre.
    Vector2 Cell(int x, int y) const {
        std::array<Vector2, 4> c = game->PictureContentArea()->Rect().WorldCorners();
        float columns = static_cast<float>(opened->XCells());
        float rows = static_cast<float>(opened->YCells());
        return {c[0].x + (c[2].x - c[0].x) * (static_cast<float>(x) + 0.5f) / columns,
                c[0].y + (c[2].y - c[0].y) * (static_cast<float>(y) + 0.5f) / rows};
    }

    FontLibrary fonts;
    Scene scene;
    EventSystem* events = nullptr;
    PictureScrollArea* area = nullptr;
    GameController* game = nullptr;
    UIRenderer renderer;
    DrawList list;

private:
    static void Stretch(SceneObject& object) {
        object.Rect().SetAnchors({0, 0}, {1, 1});
        object.Rect().SetSizeDelta({0, 0});
    }

    const PictureInformation* opened = nullptr;
};

} // namespace Tovan::Hueset::Bench
