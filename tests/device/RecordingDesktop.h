// A desktop backend for tests of what the game hands the desktop: it records the addresses it is
// asked to open and keeps its clipboard, and draws nothing.
#pragma once

#include "platform/runtime/IPlatformBackend.h"

#include <string>
#include <vector>

namespace Tovan::Hueset::Testing {

// A desktop that records what it was asked to open and keeps its clipboard.
class RecordingDesktop final : public Tovan::IPlatformBackend {
public:
    std::vector<std::string> openedUrls;
    std::string clipboard;

    bool Open(const BackendOptions& /*options*/) override { return true; }
    void PollEvents(std::vector<InputEvent>& /*events*/) override {}
    int PixelWidth() const override { return 100; }
    int PixelHeight() const override { return 100; }
    float PixelDensity() const override { return 1; }
    void Present(const DrawList& /*list*/) override {}
    std::optional<std::shared_ptr<Texture>> Capture(const DrawList& /*list*/) override {
        return std::nullopt;
    }
    bool OpenURL(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
    bool SetClipboardText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    std::string ClipboardText() const override { return clipboard; }
    double Seconds() const override { return 0; }
};

} // namespace Tovan::Hueset::Testing
