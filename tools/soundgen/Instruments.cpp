// Additive and two-operator FM voices with hand-shaped envelopes.
#include "Instruments.h"

#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace Soundgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Partials above this would fold back into audible noise at our sample rate.
constexpr double kHighestPartial = kSampleRate * 0.45;

std::vector<float> Silence(double seconds) {
    // Rounds up, so a fraction of a sample still gets a place. The length must not be negative,
    // because the cast to an unsigned size cannot hold it.
    return std::vector<float>(static_cast<std::size_t>(std::ceil(seconds * kSampleRate)), 0.0f);
}

double Time(std::size_t index) {
    return static_cast<double>(index) / kSampleRate;
}

// 0 to 1 along a half cosine: a swell without a corner at either end.
double Smooth(double x) {
    // The clamp lets callers pass times outside the ramp: (t - 1.5) / 0.3 gives 0 until 1.5 s and
    // 1 from 1.8 s on.
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// Rises over `attack`, stays while held, then falls smoothly over `release`.
double HeldEnvelope(double t, double attack, double hold, double release) {
    // An attack of 0 skips the ramp, which would otherwise divide 0 by 0 on the first sample.
    double rise = attack > 0 ? Smooth(t / attack) : 1.0;
    // The hold is counted from the start of the note, so it includes the attack.
    double fall = t <= hold ? 1.0 : 1.0 - Smooth((t - hold) / release);
    return rise * fall;
}

// A fixed, different starting phase per partial, so that partials do not all peak together.
double Phase(int partial) {
    // Depends on the number alone, so every rendering is the same. Partial 3 gives 7.199889, which
    // wraps to about 0.9167.
    return std::fmod(partial * 2.399963, kTwoPi);
}

} // namespace

// Equal temperament around note 69 at 440 Hz, doubling every 12 notes: 57 gives 220 Hz and 60
// about 261.6 Hz.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Sums two slightly detuned stacks of up to seven harmonics. The result outlasts holdSeconds by
// releaseSeconds.
std::vector<float> Pad(double frequency, double holdSeconds, double attackSeconds, double releaseSeconds) {
    std::vector<float> out = Silence(holdSeconds + releaseSeconds);
    // 5 cents down and 6 cents up, 1200 to the octave. At 440 Hz the copies lie near 438.7 and
    // 441.5 Hz and beat about 2.8 times a second.
    const double detune[] = {std::pow(2.0, -5.0 / 1200), std::pow(2.0, 6.0 / 1200)};
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        double envelope = HeldEnvelope(t, attackSeconds, holdSeconds, releaseSeconds);
        double sum = 0;
        for (double ratio : detune) {
            for (int n = 1; n <= 7; ++n) {
                double f = frequency * ratio * n;
                // Stopping here is enough, because f only grows with n.
                if (f > kHighestPartial) {
                    break;
                }
                // Each partial breathes a little at its own slow rate.
                double breathe = 1.0 + 0.15 * std::sin(kTwoPi * (0.13 + 0.07 * n) * t + n);
                sum += std::sin(kTwoPi * f * t + Phase(n)) * breathe / std::pow(n, 1.8);
            }
        }
        out[i] = static_cast<float>(sum * envelope * 0.5);
    }
    return out;
}

std::vector<float> ElectricPiano(double frequency, double holdSeconds) {
    const double release = 0.45;
    std::vector<float> out = Silence(holdSeconds + release);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        // The modulation depth falls from 1.3 at the strike towards 0.2, so the note starts bright
        // and mellows; after 0.35 s it is about 0.6.
        double index = 1.1 * std::exp(-t / 0.35) + 0.2;
        double body = std::sin(kTwoPi * frequency * t + index * std::sin(kTwoPi * frequency * t));
        // A faint tine at the strike, a few octaves up, gone within a tenth of a second.
        double tineFrequency = frequency * 7;
        double tine = tineFrequency < kHighestPartial
                          ? std::sin(kTwoPi * tineFrequency * t) * std::exp(-t / 0.03)
                          : 0.0;
        double strike = Smooth(t / 0.007);
        // The attack passed is 0 because strike already shapes the onset. The exponential runs
        // during the hold too, so a long note fades while held.
        double envelope = strike * std::exp(-t / 1.8) * HeldEnvelope(t, 0, holdSeconds, release);
        out[i] = static_cast<float>((body + 0.12 * tine) * envelope);
    }
    return out;
}

// Has no hold: every note lasts 1.8 s, and the higher partials die away sooner than the
// fundamental.
std::vector<float> MusicBox(double frequency) {
    std::vector<float> out = Silence(1.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        double sum = std::sin(kTwoPi * frequency * t) * std::exp(-t / 0.7);
        if (frequency * 2 < kHighestPartial) {
            sum += 0.3 * std::sin(kTwoPi * frequency * 2 * t + 1) * std::exp(-t / 0.18);
        }
        if (frequency * 4.1 < kHighestPartial) {
            sum += 0.1 * std::sin(kTwoPi * frequency * 4.1 * t + 2) * std::exp(-t / 0.05);
        }
        double strike = Smooth(t / 0.004);
        // Reaches zero exactly where the 1.8 s buffer ends. The fundamental's own decay still
        // leaves about 8% there, which would stop with a click, so change the length and these two
        // numbers together.
        double tail = 1.0 - Smooth((t - 1.5) / 0.3);
        out[i] = static_cast<float>(sum * strike * tail);
    }
    return out;
}

std::vector<float> Bass(double frequency, double holdSeconds) {
    const double release = 0.3;
    std::vector<float> out = Silence(holdSeconds + release);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        // These partials are not checked against kHighestPartial, so three times the frequency has
        // to stay below it. Note 60, the highest in the tune's bass line, reaches about 785 Hz.
        double sum = std::sin(kTwoPi * frequency * t) +
                     0.35 * std::sin(kTwoPi * 2 * frequency * t) * std::exp(-t / 0.5) +
                     0.12 * std::sin(kTwoPi * 3 * frequency * t) * std::exp(-t / 0.25);
        double envelope = HeldEnvelope(t, 0.025, holdSeconds, release) * std::exp(-t / 2.5);
        out[i] = static_cast<float>(sum * envelope);
    }
    return out;
}

// decaySeconds scales the length, the decays and the closing fade together. With 0.9 the bell
// lasts 1.44 s and fades out from 1.17 s.
std::vector<float> Bell(double frequency, double decaySeconds) {
    std::vector<float> out = Silence(decaySeconds * 1.6);
    struct Partial {
        double ratio, amplitude, decay;
    };
    // A slightly stretched series: enough inharmonicity to ring like metal, little enough to stay sweet.
    const Partial partials[] = {
        {1.0, 1.0, 1.0}, {1.0016, 0.35, 0.9}, {2.0, 0.22, 0.45}, {3.01, 0.09, 0.25}, {4.23, 0.05, 0.12}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        double sum = 0;
        int n = 0;
        for (const Partial& partial : partials) {
            double f = frequency * partial.ratio;
            // Counted before the skip below, so a partial keeps its phase whether or not others
            // are left out.
            ++n;
            if (f > kHighestPartial) {
                continue;
            }
            sum += partial.amplitude * std::sin(kTwoPi * f * t + Phase(n)) *
                   std::exp(-t / (decaySeconds * 0.35 * partial.decay));
        }
        double strike = Smooth(t / 0.003);
        double tail = 1.0 - Smooth((t - decaySeconds * 1.3) / (decaySeconds * 0.3));
        out[i] = static_cast<float>(sum * strike * tail);
    }
    return out;
}

std::vector<float> Horn(double frequency, double holdSeconds) {
    const double release = 0.6;
    std::vector<float> out = Silence(holdSeconds + release);
    // The vibrato bends the frequency, so the phase is summed step by step rather than computed
    // from the time (which would make the bend grow with every second).
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        // The vibrato sets in between 0.25 and 0.55 s, so the attack stays steady, and then sways
        // the pitch by at most 0.3%.
        double vibrato = 1.0 + 0.003 * Smooth((t - 0.25) / 0.3) * std::sin(kTwoPi * 5.2 * t);
        phase += kTwoPi * frequency * vibrato / kSampleRate;
        double sum = 0;
        for (int n = 1; n <= 10; ++n) {
            // Tests the unbent frequency; the vibrato's 0.3% fits easily between 0.45 and half the
            // sample rate.
            if (frequency * n > kHighestPartial) {
                break;
            }
            // The higher a partial, the later it opens: the "bloom" of a horn's attack.
            double open = Smooth(t / (0.03 + 0.012 * n));
            // Multiplying the shared phase by n makes every partial follow the vibrato in step.
            sum += std::sin(n * phase + Phase(n)) * open / (n * std::sqrt(n));
        }
        double envelope = HeldEnvelope(t, 0.04, holdSeconds, release);
        out[i] = static_cast<float>(sum * envelope);
    }
    return out;
}

std::vector<float> Click(double fromHz, double toHz, double seconds) {
    std::vector<float> out = Silence(seconds);
    double phase = 0;
    double overtonePhase = 0;
    // The shifts below would turn a zero state into zero for ever, so the seed must not be 0.
    // Being fixed, it makes every click identical.
    std::uint32_t noise = 0x9e3779b9u;
    float noiseState = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        // Glides by equal ratios over the first half, then stays at toHz. From 1400 to 900 Hz in
        // 0.07 s, it passes about 1122 Hz at 0.0175 s. Neither frequency may be zero.
        double f = fromHz * std::pow(toHz / fromHz, std::min(1.0, t / (seconds * 0.5)));
        // Summed per sample because f changes; computing the phase from t would bend the glide too
        // far.
        phase += kTwoPi * f / kSampleRate;
        overtonePhase += kTwoPi * f * 2.3 / kSampleRate;
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        float white = static_cast<float>(noise) / 2147483648.0f - 1.0f;
        // A one-pole low-pass: each step moves 30% of the way to the new value, which takes the
        // hiss off the noise.
        noiseState += 0.3f * (white - noiseState);
        double tone = std::sin(phase) * std::exp(-t / (seconds * 0.18)) +
                      0.3 * std::sin(overtonePhase) * std::exp(-t / (seconds * 0.07));
        double snap = noiseState * std::exp(-t / 0.0015);
        double strike = std::min(1.0, t / 0.0006);
        // There is no closing fade here; the tone has decayed to about 0.4% by the end, and Effect
        // fades the last 10 ms.
        out[i] = static_cast<float>((tone + 0.5 * snap) * strike);
    }
    return out;
}

std::vector<float> Pop(double fromHz, double toHz, double seconds) {
    std::vector<float> out = Silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        double rise = Smooth(t / (seconds * 0.45));
        // The pitch rises by ratio over the first 45% of the sound: 650 to 1300 Hz is at about 919
        // Hz halfway up.
        double f = fromHz * std::pow(toHz / fromHz, rise);
        phase += kTwoPi * f / kSampleRate;
        double strike = std::min(1.0, t / 0.0015);
        double envelope = strike * std::exp(-t / (seconds * 0.22));
        out[i] = static_cast<float>((std::sin(phase) + 0.15 * std::sin(2 * phase)) * envelope);
    }
    return out;
}

} // namespace Soundgen
