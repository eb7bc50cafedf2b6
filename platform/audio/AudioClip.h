// A sound loaded into memory by an audio backend, shared by everything that plays it. Only the
// backend that made a clip can play it.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace Tovan {

class IAudio;

class AudioClip {
public:
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file's name without its folder, for log lines.
    const std::string& Name() const { return name; }
    // Length in seconds; 0 when the backend could not tell (a silent clip of the no-device mode).
    float Length() const { return length; }
    // The backend that made the clip.
    const IAudio* Owner() const { return owner; }

protected:
    AudioClip(const IAudio* owner, std::string name, float length)
        : owner(owner), name(std::move(name)), length(length) {}

private:
    const IAudio* owner;
    std::string name;
    float length;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Tovan
