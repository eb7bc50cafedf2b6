// A platform with no window whose link opener records what it was asked to open, and answers as
// `opens` says, and whose clipboard keeps its text.
#pragma once

#include "platform/runtime/IPlatformBackend.h"

#include <string>
#include <vector>

namespace Tovan::Testing {

class RecordingBackend final : public IPlatformBackend {
public:
    std::vector<std::string> openedUrls;
    bool opens = true;
    std::string clipboard;

    bool Open(const BackendOptions& /*options*/) override { return true; }
    void PollEvents(std::vector<InputEvent>& /*events*/) override {}
    int PixelWidth() const override { return 1080; }
    int PixelHeight() const override { return 1920; }
    float PixelDensity() const override { return 1; }
    void Present(const DrawList& /*list*/) override {}
    std::optional<std::shared_ptr<Texture>> Capture(const DrawList& /*list*/) override {
        return std::nullopt;
    }
    bool OpenURL(const std::string& url) override {
        openedUrls.push_back(url);
        return opens;
    }
    bool SetClipboardText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    std::string ClipboardText() const override { return clipboard; }
    double Seconds() const override { return 0; }
};

} // namespace Tovan::Testing
