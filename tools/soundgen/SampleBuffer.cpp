// Buffer arithmetic and the WAV writer of the sound generator.
#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

namespace Soundgen {

// The length is rounded to whole samples, so Seconds() can differ from the requested time by up to
// half a sample.
SampleBuffer::SampleBuffer(double seconds, bool looping)
    : samples(static_cast<std::size_t>(std::llround(seconds * kSampleRate)), 0.0f), looping(looping) {}

void SampleBuffer::Mix(const std::vector<float>& sound, double startSeconds, float gain) {
    // Besides having nothing to add to, an empty buffer would make the wrap below divide by zero.
    if (samples.empty()) {
        return;
    }
    auto start = static_cast<std::ptrdiff_t>(std::llround(startSeconds * kSampleRate));
    auto size = static_cast<std::ptrdiff_t>(samples.size());
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::ptrdiff_t at = start + static_cast<std::ptrdiff_t>(i);
        if (looping) {
            // In C++ the remainder keeps the sign of a negative position, hence the second step:
            // with size 100, -30 stays -30, then becomes 70, while 250 becomes 50. A sound longer
            // than the loop wraps repeatedly and adds onto itself.
            at = ((at % size) + size) % size;
        } else if (at < 0 || at >= size) {
            // Skips rather than stops, because a sound with a negative start can still reach the
            // buffer later.
            continue;
        }
        samples[static_cast<std::size_t>(at)] += sound[i] * gain;
    }
}

namespace {

// A feedback comb with a one-pole low-pass in its loop (the damping), as rooms absorb highs.
struct Comb {
    // The length of this ring is the delay; it must not be empty, as Process indexes it and takes
    // a remainder by its size.
    std::vector<float> line;
    std::size_t at = 0;
    float store = 0;
    float Process(float input, float feedback, float damping) {
        // Read before the slot is overwritten, so what comes out went in a full line length ago:
        // 557 samples is about 25 ms.
        float out = line[at];
        store = out * (1 - damping) + store * damping;
        line[at] = input + store * feedback;
        at = (at + 1) % line.size();
        return out;
    }
};

struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
    float Process(float input) {
        float delayed = line[at];
        // A single 1 fed in gives -1 at once, then 1, 0.5, 0.25 and so on, one line length apart.
        float out = delayed - input;
        line[at] = input + delayed * 0.5f;
        at = (at + 1) % line.size();
        return out;
    }
};

} // namespace

void SampleBuffer::Reverb(float wet, float roomSize, float damping) {
    // Delay lengths of a classic small-room design, scaled from 44.1 kHz to our rate; mutually prime
    // so that their echoes do not pile up on one beat.
    const int combDelays[] = {557, 593, 641, 677, 709, 743};
    const int allPassDelays[] = {277, 223};
    std::vector<Comb> combs;
    for (int delay : combDelays) {
        combs.push_back({std::vector<float>(static_cast<std::size_t>(delay), 0.0f)});
    }
    std::vector<AllPass> allPasses;
    for (int delay : allPassDelays) {
        allPasses.push_back({std::vector<float>(static_cast<std::size_t>(delay), 0.0f)});
    }
    // Ranges from 0.7 to 0.98, staying below 1 so that the echoes die away; the default room size
    // of 0.8 gives 0.924.
    float feedback = 0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f);
    std::vector<float> dry = samples;
    int passes = looping ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < dry.size(); ++i) {
            // Scaled down because the combs build up: at feedback 0.924 a steady input grows about
            // 13 times in each.
            float input = dry[i] * 0.05f;
            float sum = 0;
            for (Comb& comb : combs) {
                sum += comb.Process(input, feedback, damping);
            }
            for (AllPass& allPass : allPasses) {
                sum = allPass.Process(sum);
            }
            // Only the last pass is kept: by then the lines hold the tail of the buffer's end.
            if (pass == passes - 1) {
                samples[i] = dry[i] * (1 - wet) + sum * wet * 3;
            }
        }
    }
}

void SampleBuffer::LowPass(double cutoffHz) {
    // Share of the gap to the input closed per sample: 2000 Hz gives about 0.43, and lower cutoffs
    // give less, so smoother output.
    double alpha = 1 - std::exp(-2 * std::numbers::pi * cutoffHz / kSampleRate);
    // A loop's first sample follows its last, so filtering starts there; the unsaved first pass
    // then settles the state, avoiding a jump at the seam.
    float state = looping && !samples.empty() ? samples.back() : 0.0f;
    int passes = looping ? 2 : 1;
    std::vector<float> input = samples;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < input.size(); ++i) {
            state += static_cast<float>(alpha) * (input[i] - state);
            if (pass == passes - 1) {
                samples[i] = state;
            }
        }
    }
}

void SampleBuffer::Normalize(float peak) {
    float loudest = 0;
    for (float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // Silence stays as it is, since there is no peak to divide by.
    if (loudest <= 0) {
        return;
    }
    float scale = peak / loudest;
    for (float& sample : samples) {
        sample *= scale;
    }
}

void SampleBuffer::FadeEdges(double fadeInSeconds, double fadeOutSeconds) {
    auto fadeIn = std::min(samples.size(), static_cast<std::size_t>(fadeInSeconds * kSampleRate));
    auto fadeOut = std::min(samples.size(), static_cast<std::size_t>(fadeOutSeconds * kSampleRate));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        // Four samples get gains 0, 0.25, 0.5 and 0.75. A zero-length fade never enters the loop,
        // so nothing divides by zero.
        samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        // Mirrors the fade-in from the end, leaving the last sample at 0. Where the fades overlap,
        // both gains apply.
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
}

namespace {

// Shifts put the low byte first, as WAV requires, whatever the machine's own byte order: 22050
// (0x5622) is written as 22 56 00 00.
void PutU32(std::ofstream& out, std::uint32_t value) {
    char bytes[4] = {static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff),
                     static_cast<char>((value >> 16) & 0xff), static_cast<char>((value >> 24) & 0xff)};
    out.write(bytes, 4);
}

void PutU16(std::ofstream& out, std::uint16_t value) {
    char bytes[2] = {static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff)};
    out.write(bytes, 2);
}

} // namespace

bool SampleBuffer::WriteWav(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8, plus the data.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, kSampleRate);
    // Bytes per second, at two bytes per mono sample.
    PutU32(out, kSampleRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    // A fixed seed, so that the same build of the generator always writes the same bytes.
    std::uint32_t noise = 0x2545f491u;
    auto random = [&noise] {
        // Xorshift never leaves zero, so the seed must be nonzero.
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return static_cast<float>(noise) / 4294967296.0f;
    };
    for (float sample : samples) {
        // The difference of two uniform draws is triangular, within one 16-bit step either way.
        float dithered = sample * 32767.0f + (random() - random());
        // Clamped before narrowing: a sample of 1.2 becomes 32767 instead of wrapping to a
        // negative value.
        auto value = static_cast<std::int16_t>(std::clamp(std::lround(dithered), -32768L, 32767L));
        PutU16(out, static_cast<std::uint16_t>(value));
    }
    return static_cast<bool>(out);
}

} // namespace Soundgen
