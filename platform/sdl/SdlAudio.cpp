// Voices on SDL2_mixer channels. The mixer's own thread only ever ends channels; every start, stop
// and volume change happens here on the main thread, so a channel seen silent stays free until we
// start it again.
#include "platform/sdl/SdlAudio.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <system_error>

namespace Tovan {

// A decoded clip; without a device it carries no samples and plays nothing.
class SdlAudio::Clip : public AudioClip {
public:
    // The clip takes over the chunk and frees it in Release; with a null chunk, Play starts
    // nothing.
    Clip(const IAudio* owner, std::string name, float length, Mix_Chunk* chunk)
        : AudioClip(owner, std::move(name), length), chunk(chunk) {}
    ~Clip() override { Release(); }

    Mix_Chunk* Chunk() const { return chunk; }
    // Clearing the pointer makes a second call do nothing: Close may free the samples first, and
    // the destructor then runs when the mixer is already shut. Mix_FreeChunk also ends channels
    // still playing the chunk, so dropping the last holder of a clip cuts its sound off.
    void Release() const {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
            chunk = nullptr;
        }
    }

private:
    // Released early when the device closes while the clip is still held.
    mutable Mix_Chunk* chunk;
};

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
    Close();
}

bool SdlAudio::Open(const SdlAudioOptions& options) {
    if (open) {
        Log::Warning("[SdlAudio] Open: the sound device is already open");
        return true;
    }
    if (!options.driver.empty()) {
        // Overrides $SDL_AUDIODRIVER for this opening only.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
    }
    bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!options.driver.empty()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!started) {
        Log::Warning("[SdlAudio] No sound device ({}); the game runs without sound", SDL_GetError());
        return false;
    }
    subsystemStarted = true;
    if (Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, options.outputChannels, options.bufferFrames,
                            nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Log::Warning("[SdlAudio] No sound device ({}); the game runs without sound", Mix_GetError());
        // Undoes the first step when the second fails, so that a later Open starts from the
        // beginning.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
        return false;
    }
    Uint16 format = 0;
    // The device may run at another rate or channel count than asked for, so the real values are
    // read back; clip lengths are computed from them.
    Mix_QuerySpec(&frequency, &format, &outputChannels);
    // One sample for every output channel: 16-bit stereo gives 4 bytes.
    bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * outputChannels;
    // At least 1, because std::clamp below needs an upper bound that is not under its lower one.
    maxVoices = std::max(options.maxVoices, 1);
    int voices = std::clamp(options.voices, 1, maxVoices);
    // Sized by what the mixer really allocated. The index is the mixer channel, and 0 marks a
    // channel without a voice.
    channelVoices.assign(static_cast<size_t>(Mix_AllocateChannels(voices)), 0);
    open = true;
    return true;
}

void SdlAudio::Close() {
    if (open) {
        // The order matters: channels stop first, the samples are freed while the mixer is still
        // open, and only then do the mixer and SDL's audio shut down.
        Mix_HaltChannel(-1);
        for (const std::weak_ptr<Clip>& held : clips) {
            if (std::shared_ptr<Clip> clip = held.lock()) {
                clip->Release();
            }
        }
        Mix_CloseAudio();
        open = false;
    }
    clips.clear();
    // With the table empty, ChannelOf finds none of the old voices. nextVoice is not reset, so an
    // id from before does not match the first voices after a new Open.
    channelVoices.clear();
    frequency = outputChannels = bytesPerFrame = 0;
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
    }
}

AudioClipPtr SdlAudio::LoadClip(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::Error("[SdlAudio] LoadClip: there is no sound file {}", path.string());
        return nullptr;
    }
    if (!open) {
        // This clip has no samples and is not listed in clips, so it stays silent even if a device
        // opens later.
        return std::make_shared<Clip>(this, std::move(name), 0.0f, nullptr);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (chunk == nullptr) {
        Log::Error("[SdlAudio] LoadClip: cannot decode {}: {}", path.string(), Mix_GetError());
        return nullptr;
    }
    // Mix_LoadWAV converts to the device's format, so the device's frame size applies: 352800
    // bytes at 4 bytes per frame and 44100 Hz last 2 seconds.
    float length = bytesPerFrame > 0 && frequency > 0
                       ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame * frequency)
                       : 0.0f;
    auto clip = std::make_shared<Clip>(this, std::move(name), length, chunk);
    // Drops entries whose clips are gone, so the list does not grow with every load.
    std::erase_if(clips, [](const std::weak_ptr<Clip>& held) { return held.expired(); });
    clips.push_back(clip);
    return clip;
}

int SdlAudio::MixerVolume(float volume) {
    // Maps 0 to 1 onto the mixer's 0 to 128, rounding to the nearest step: 0.3 becomes 38, and 1.5
    // is held at 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int SdlAudio::FreeChannel() {
    int count = static_cast<int>(channelVoices.size());
    for (int channel = 0; channel < count; ++channel) {
        // A paused channel still counts as playing, so a paused voice keeps its channel.
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    if (count >= maxVoices) {
        return -1;
    }
    // Doubles the channels up to the limit, for example 16, 32, 64, 128. The old count is then the
    // index of the first new channel; if the mixer adds none, the answer is -1.
    int grown = Mix_AllocateChannels(std::min(count * 2, maxVoices));
    channelVoices.resize(static_cast<size_t>(grown), 0);
    return grown > count ? count : -1;
}

VoiceId SdlAudio::Play(const AudioClip& clip, bool loop, float volume) {
    // Must come before the cast below, which is valid only for clips this backend made.
    if (clip.Owner() != this) {
        Log::Error("[SdlAudio] Play: the clip {} belongs to another audio backend", clip.Name());
        return 0;
    }
    Mix_Chunk* chunk = static_cast<const Clip&>(clip).Chunk();
    if (!open || chunk == nullptr) {
        return 0;
    }
    int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("[SdlAudio] Play: all {} voices are busy; {} is not played", maxVoices, clip.Name());
        return 0;
    }
    // The volume is set before the start so that the first buffer already has it.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Error("[SdlAudio] Play: cannot play {}: {}", clip.Name(), Mix_GetError());
        return 0;
    }
    // Overwrites the channel's previous voice, which has ended because FreeChannel picks silent
    // channels only. Ids start at 1, leaving 0 to mean that nothing was started.
    VoiceId voice = nextVoice++;
    channelVoices[static_cast<size_t>(channel)] = voice;
    return voice;
}

int SdlAudio::ChannelOf(VoiceId voice) const {
    // Channels without a voice hold 0, so searching for it would match one of them.
    if (voice == 0) {
        return -1;
    }
    auto it = std::find(channelVoices.begin(), channelVoices.end(), voice);
    if (it == channelVoices.end()) {
        return -1;
    }
    int channel = static_cast<int>(it - channelVoices.begin());
    // An ended voice stays in the table until its channel is reused, so the mixer is asked too.
    // Paused voices still count as playing.
    return Mix_Playing(channel) != 0 ? channel : -1;
}

void SdlAudio::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channelVoices[static_cast<size_t>(channel)] = 0;
    }
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    return ChannelOf(voice) >= 0;
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
    // An ended voice gives -1, so a late call cannot change the sound that has since taken over
    // its channel.
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void SdlAudio::SetPaused(VoiceId voice, bool paused) {
    int channel = ChannelOf(voice);
    if (channel < 0) {
        return;
    }
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

} // namespace Tovan
