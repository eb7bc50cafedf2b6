// What the ads tests share: a scene with the main-thread dispatcher and a debug console switched
// on, so the ads layer's lines reach the log.
#pragma once

#include "create/InvokeOnMainThread.h"
#include "debug/GameDebugManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <chrono>
#include <functional>
#include <thread>

namespace Tovan::Fieldkit {

class AdsScene {
public:
    AdsScene() {
        SceneObject& object = scene.CreateObject("debug_console");
        object.SetActive(false);
        object.AddComponent<GameDebugManager>()->enableDebugging = true;
        object.SetActive(true);
        dispatcher = InvokeOnMainThread::CreateInstance();
    }

    // Runs frames until `done` holds, at most `maxFrames`, each a millisecond apart so that the ad
    // network's thread gets its turn; whether it came to hold.
    bool RunFramesUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return true;
            }
            scene.RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    Scene scene;
    InvokeOnMainThread* dispatcher = nullptr;
};

} // namespace Tovan::Fieldkit
