// A scene for the ads manager's tests: a canvas with an event system, a debug console switched on
// so the ads layer's lines reach the log, the main-thread dispatcher, a save folder, our own ad
// network answering at once (on its own thread, or on the main thread once a frame as where the
// platform has no threads), and a web client whose requests the test answers by hand. The ads
// settings start from their defaults with ads on and "AdMob" for every kind.
#pragma once

#include "ads/LocalAdAnswerPump.h"
#include "ads/MobileAdsManager.h"
#include "ads/MobileAdsSettings.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "create/InvokeOnMainThread.h"
#include "debug/GameDebugManager.h"
#include "persistence/Utils.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "tests/platform/UITestScene.h"
#include "tests/support/ScriptedWebClient.h"
#include "tests/support/TempFolder.h"
#include "ui/SingletonAsset.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace Tovan::Fieldkit {

inline LocalAdNetworkConfig InstantNetwork(double fillRate = 1.0) {
    LocalAdNetworkConfig config;
    config.latency = std::chrono::milliseconds(0);
    config.fillRate = fillRate;
    config.seed = 3;
    config.closeControlDelaySeconds = 1;
    return config;
}

class MobileAdsFixture {
public:
    explicit MobileAdsFixture(LocalAdNetworkConfig networkConfig = InstantNetwork(),
                              LocalAdAnswerThread answers = LocalAdAnswerThread::Own)
        : network(std::move(networkConfig), answers) {
        ui.scene.CreateObject("ad_answers").AddComponent<LocalAdAnswerPump>()->network = &network;
        ui.scene.SetService<DataPaths>(&paths);
        ui.scene.SetService<LocalAdNetwork>(&network);
        ui.scene.SetService<IWebClient>(&web);
        SceneObject& console = ui.scene.CreateObject("debug_console");
        console.SetActive(false);
        console.AddComponent<GameDebugManager>()->enableDebugging = true;
        console.SetActive(true);
        dispatcher = InvokeOnMainThread::CreateInstance();
        popup = &ui.Root().CreateChild("consent_popup");
        popup->SetActive(false);
        loading = &ui.Root().CreateChild("loading");
        loading->SetActive(false);

        MobileAdsSettings& s = Settings();
        s.adsEnabled = true;
        s.androidSettings = {"AdMob", "AdMob", "AdMob"};
        s.adMobConfig.androidConfig.bannerUnitId = "banner-unit";
        s.adMobConfig.androidConfig.interstitialUnitId = "interstitial-unit";
        s.adMobConfig.androidConfig.rewardUnitId = "reward-unit";
        s.connectivityProbeUrl = "https://probe.test/";
        s.regionCheckBaseUrl = "https://region.test";
    }

    static MobileAdsSettings& Settings() { return MobileAdsSettings::Instance(); }

    // Makes the manager as FieldkitManager does; its start-up runs in the next frame.
    MobileAdsManager& Create() {
        SceneObject& object = ui.scene.CreateObject("MobileAdsManager");
        manager = object.AddComponent<MobileAdsManager>();
        manager->consentPopup = popup;
        manager->loadingObj = loading;
        return *manager;
    }
    // Makes the manager, runs its start-up and answers the probe.
    MobileAdsManager& CreateOnline() {
        Create();
        Frame();
        web.Succeed("<html></html>");
        Frame();
        return *manager;
    }
    // Makes the manager and takes it through start-up until the handlers have settled.
    MobileAdsManager& CreateInitialized() {
        CreateOnline();
        Settle();
        return *manager;
    }

    void Frame(float seconds = 1.0f / 60.0f) { ui.scene.RunFrame(seconds); }
    // Runs `seconds` of game time in steps of a tenth of a second.
    void Advance(float seconds) {
        for (float passed = 0; passed < seconds - 1e-4f; passed += 0.1f) {
            Frame(0.1f);
        }
    }
    // Frames until the ad network has answered everything and the dispatcher has run it.
    bool Settle() {
        for (int frame = 0; frame < 3000; ++frame) {
            if (network.PendingAnswers() == 0 && dispatcher->PendingCount() == 0 && frame > 0) {
                return true;
            }
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::optional<JSONNode> SavedRecord() const {
        return Utils::LoadSaveFile(Utils::SaveFolderPath(), MobileAdsManager::SaveFileName);
    }
    void WriteSave(bool adsRemoved, int consent) const {
        SaveRecord record = SaveRecord::object();
        record["ads_removed"] = adsRemoved;
        record["consent_status"] = consent;
        Utils::SaveToFile(record, Utils::SaveFolderPath(), MobileAdsManager::SaveFileName);
    }
    bool Logged(LogLevel level, const std::string& message) const {
        return logs.Contains(level, "[MobileAdsManager] " + message);
    }

    // Declared first so that they outlive the scene, which uses them to its end.
    struct SettingsReset {
        SettingsReset() { SingletonAsset<MobileAdsSettings>::Reset(); }
        ~SettingsReset() { SingletonAsset<MobileAdsSettings>::Reset(); }
    } settingsReset;
    Testing::TempFolder folder{"ads-manager"};
    DataPaths paths{folder.Join("data"), folder.Join("assets")};
    LocalAdNetwork network;
    Testing::ScriptedWebClient web;
    LogCapture logs;
    Testing::UITestScene ui{400, 800};
    InvokeOnMainThread* dispatcher = nullptr;
    SceneObject* popup = nullptr;
    SceneObject* loading = nullptr;
    MobileAdsManager* manager = nullptr;
};

} // namespace Tovan::Fieldkit
