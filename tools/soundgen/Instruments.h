// The voices of the sound generator, each rendering one note as a list of samples at kSampleRate.
// Every voice starts from silence and ends in silence, so notes can be mixed anywhere.
#pragma once

#include <vector>

namespace Soundgen {

// Frequency of a MIDI note number (69 is A4 at 440 Hz).
double Midi(double note);

// A soft, warm pad: harmonic partials falling off quickly, two slightly detuned copies for a gentle
// chorus, a slow swell in and a long fade out after `holdSeconds`.
std::vector<float> Pad(double frequency, double holdSeconds, double attackSeconds = 0.9,
                       double releaseSeconds = 1.6);
// A mellow electric piano: two-operator FM whose brightness dies away faster than its body.
std::vector<float> ElectricPiano(double frequency, double holdSeconds);
// A music-box tine: a bright strike that settles into an almost pure tone.
std::vector<float> MusicBox(double frequency);
// A round bass: mostly fundamental, its upper partials fading first.
std::vector<float> Bass(double frequency, double holdSeconds);
// A glockenspiel-like bell ringing for about `decaySeconds`.
std::vector<float> Bell(double frequency, double decaySeconds);
// A soft horn: harmonics that open up during the attack, with a late, light vibrato.
std::vector<float> Horn(double frequency, double holdSeconds);
// A short wooden click gliding from `fromHz` to `toHz`, `seconds` long.
std::vector<float> Click(double fromHz, double toHz, double seconds);
// A round drop-like pop rising from `fromHz` to `toHz`, `seconds` long.
std::vector<float> Pop(double fromHz, double toHz, double seconds);

} // namespace Soundgen
