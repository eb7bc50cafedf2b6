// The silent backend's bookkeeping: voices live in a map until they are stopped or finished.
#include "platform/audio/NullAudio.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Tovan {

namespace {

// Play hands out rising ids and keeps a voice under each, so a voice is playing exactly while its
// id is a key in the map. The calls from IAudio that load, play or change a voice are logged even
// when they have no effect, while MakeClip, Finish and FinishOneShots leave no entry. Each clip
// carries the backend that made it, and Play starts only its own.
class NullClip : public AudioClip {
public:
    NullClip(const IAudio* owner, std::string name, float length)
        : AudioClip(owner, std::move(name), length) {}
};

} // namespace

AudioClipPtr NullAudio::LoadClip(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    // The log takes its copy first, because the next statement moves the name away.
    calls.push_back({CallKind::Load, name});
    return std::make_shared<NullClip>(this, std::move(name), clipLength);
}

AudioClipPtr NullAudio::MakeClip(std::string name, float length) {
    return std::make_shared<NullClip>(this, std::move(name), length);
}

VoiceId NullAudio::Play(const AudioClip& clip, bool loop, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    VoiceId voice = 0;
    // A refused play keeps voice 0, an id never stored since numbering starts at 1, and is still
    // logged below.
    if (clip.Owner() != this) {
        Log::Error("[NullAudio] Play: the clip {} belongs to another audio backend", clip.Name());
    } else if (hasDevice) {
        voice = nextVoice++;
        voices[voice] = Voice{clip.Name(), loop, volume, false};
    }
    calls.push_back({CallKind::Play, clip.Name(), voice, loop, volume});
    return voice;
}

void NullAudio::Stop(VoiceId voice) {
    // The entry needs the clip's name, which ClipOf can no longer find once the voice is erased.
    calls.push_back({CallKind::Stop, ClipOf(voice), voice});
    voices.erase(voice);
}

bool NullAudio::IsPlaying(VoiceId voice) const {
    return voices.contains(voice);
}

void NullAudio::SetVolume(VoiceId voice, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    calls.push_back({CallKind::SetVolume, ClipOf(voice), voice, false, volume});
    if (auto it = voices.find(voice); it != voices.end()) {
        it->second.volume = volume;
    }
}

void NullAudio::SetPaused(VoiceId voice, bool paused) {
    Call call{CallKind::SetPaused, ClipOf(voice), voice};
    call.paused = paused;
    calls.push_back(call);
    if (auto it = voices.find(voice); it != voices.end()) {
        // A paused voice stays in the map, so IsPlaying still answers true for it.
        it->second.paused = paused;
    }
}

void NullAudio::Finish(VoiceId voice) {
    voices.erase(voice);
}

void NullAudio::FinishOneShots() {
    std::erase_if(voices, [](const auto& entry) { return !entry.second.loop; });
}

const NullAudio::Voice* NullAudio::Find(VoiceId voice) const {
    auto it = voices.find(voice);
    // The pointer leads into the map and dangles once this voice is erased; adding other voices
    // does not disturb it.
    return it == voices.end() ? nullptr : &it->second;
}

int NullAudio::Count(CallKind kind) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [kind](const Call& call) { return call.kind == kind; }));
}

std::string NullAudio::ClipOf(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? std::string() : it->second.clip;
}

} // namespace Tovan
