// One settings object per type, loaded on first use from the settings file shipped in the assets
// whose name is the type's name (assets/settings/<Type>.json). A type without a file gets its
// defaults, with an information line naming the path that was looked for.
#pragma once

#include "platform/core/JSONNode.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/files/FileSystem.h"
#include "platform/scene/Scene.h"
#include "ui/TypeName.h"

#include <memory>

namespace Tovan {

// T provides `void Load(const JSONNode& settings)` and a default constructor.
template <typename T> class SingletonAsset {
public:
    static T& Instance() {
        if (!instance) {
            instance = std::make_unique<T>();
            LoadInto(*instance);
        }
        return *instance;
    }
    // Forgets the cached settings so the next Instance() reads them again (tests, settings edits).
    static void Reset() { instance.reset(); }

    static std::string ResourcePath() { return "settings/" + ShortTypeName<T>() + ".json"; }

private:
    static void LoadInto(T& settings) {
        Scene* scene = Scene::Current();
        const DataPaths* paths = scene != nullptr ? scene->Service<DataPaths>() : nullptr;
        std::optional<std::filesystem::path> path =
            paths != nullptr ? paths->InAssets(ResourcePath()) : std::nullopt;
        // A build without the file is ordinary, not a failed read: one information line says so.
        std::error_code error;
        if (!path || !std::filesystem::exists(*path, error)) {
            Log::Info("[SingletonAsset] No settings at {}; using the defaults of {}", ResourcePath(),
                      TypeName<T>());
            return;
        }
        std::optional<std::string> text = FileSystem::ReadText(*path, 4 * 1024 * 1024);
        if (!text) {
            Log::Warning("[SingletonAsset] The settings at {} cannot be read; using the defaults of {}",
                         ResourcePath(), TypeName<T>());
            return;
        }
        try {
            settings.Load(JSONNode::Parse(*text));
        } catch (const std::exception& error) {
            Log::Exception(error, "[SingletonAsset] " + ResourcePath());
        }
    }

    // One settings object per type, by design.
    static inline std::unique_ptr<T> instance;
};

} // namespace Tovan
