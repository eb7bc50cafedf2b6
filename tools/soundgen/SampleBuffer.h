// Mono sample buffers for the sound generator: mixing notes in (straight or wrapping round for
// seamless loops), a small room reverb, a gentle low-pass, peak normalising and 16-bit WAV output.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace Soundgen {

// Every clip is mono at this rate: enough for soft game sounds, and small on disk.
constexpr int kSampleRate = 22050;

class SampleBuffer {
public:
    // `seconds` of silence; a looping buffer wraps whatever is mixed past its end to its start.
    SampleBuffer(double seconds, bool looping);

    std::size_t Size() const { return samples.size(); }
    double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
    bool Looping() const { return looping; }
    float& operator[](std::size_t index) { return samples[index]; }
    const std::vector<float>& Samples() const { return samples; }

    // Adds `sound` starting at `startSeconds`. What falls past the end is dropped, or wrapped to
    // the start of a looping buffer.
    void Mix(const std::vector<float>& sound, double startSeconds, float gain = 1);

    // A small room: parallel damped combs into two all-passes, `wet` of it mixed in. A looping
    // buffer is run round twice so that the tail of its end rings on into its start.
    void Reverb(float wet, float roomSize = 0.8f, float damping = 0.35f);
    // One-pole low-pass at `cutoffHz`, to take the edge off the top harmonics.
    void LowPass(double cutoffHz);
    // Scales so that the loudest sample reaches `peak` (0..1).
    void Normalize(float peak);
    // Short fades at both ends so that one-shot clips start and stop without a click.
    void FadeEdges(double fadeInSeconds, double fadeOutSeconds);

    // Writes a 16-bit PCM mono WAV file with triangular dither. False when the file cannot be written.
    bool WriteWav(const std::filesystem::path& path) const;

private:
    std::vector<float> samples;
    bool looping;
};

} // namespace Soundgen
