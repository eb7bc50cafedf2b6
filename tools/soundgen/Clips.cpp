// The compositions. The background tune is an eight-bar loop in C major at a slow 64 beats a minute:
// a warm pad on Cmaj7 | Am7 | Fmaj7 | G6 | Em7 | Am7 | Dm7 | G7sus4 G7, a round bass, an electric-piano
// melody and a quiet music-box arpeggio. It is rendered round a circle, so notes and reverb ringing
// past the end carry on at the start and the loop has no seam.
#include "Clips.h"

#include "Instruments.h"

namespace Soundgen {

namespace {

constexpr double kBeat = 60.0 / 64.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;

struct Note {
    double beat;   // from the start of the tune
    double length; // in beats
    int midi;
};

SampleBuffer BackgroundTune() {
    SampleBuffer tune(kBars * kBeatsPerBar * kBeat, true);

    // Pad voicings, one chord a bar, kept close together so that the changes glide.
    const int chords[kBars][4] = {
        {55, 59, 60, 64}, // Cmaj7: G B C E
        {55, 57, 60, 64}, // Am7:   G A C E
        {53, 57, 60, 64}, // Fmaj7: F A C E
        {55, 59, 62, 64}, // G6:    G B D E
        {52, 55, 59, 62}, // Em7:   E G B D
        {55, 57, 60, 64}, // Am7
        {53, 57, 60, 62}, // Dm7:   F A C D
        {55, 60, 62, 65}, // G7sus4, resolving to G7 halfway through the bar
    };
    for (int bar = 0; bar < kBars; ++bar) {
        double start = bar * kBeatsPerBar * kBeat;
        for (int tone : chords[bar]) {
            bool resolves = bar == kBars - 1 && tone == 60;
            double hold = (resolves ? 2 : kBeatsPerBar) * kBeat;
            tune.Mix(Pad(Midi(tone), hold), start, 0.085f);
        }
        if (bar == kBars - 1) {
            tune.Mix(Pad(Midi(59), 2 * kBeat, 0.5), start + 2 * kBeat, 0.085f);
        }
    }

    // Bass: the root for three beats, then its octave leading on.
    const int roots[kBars] = {48, 45, 41, 43, 40, 45, 38, 43};
    for (int bar = 0; bar < kBars; ++bar) {
        double start = bar * kBeatsPerBar * kBeat;
        tune.Mix(Bass(Midi(roots[bar]), 2.6 * kBeat), start, 0.2f);
        tune.Mix(Bass(Midi(roots[bar] + 12), 0.7 * kBeat), start + 3 * kBeat, 0.1f);
    }

    // Melody: chord tones and passing notes of the scale, two phrases of four bars.
    const Note melody[] = {
        {0, 1.5, 79},  {1.5, 0.5, 76},  {2, 1, 74},  {3, 1, 76},  // Cmaj7
        {4, 2, 72},    {6, 1, 76},      {7, 1, 79},               // Am7
        {8, 1.5, 81},  {9.5, 0.5, 79},  {10, 2, 76},              // Fmaj7
        {12, 2.5, 74}, {14.5, 0.5, 71}, {15, 1, 74},              // G6
        {16, 1.5, 76}, {17.5, 0.5, 79}, {18, 1, 83}, {19, 1, 81}, // Em7
        {20, 2, 79},   {22, 1, 76},     {23, 1, 72},              // Am7
        {24, 1, 74},   {25, 1, 77},     {26, 1, 81}, {27, 1, 79}, // Dm7
        {28, 3, 74},                                              // G7sus4 G7
    };
    for (const Note& note : melody) {
        tune.Mix(ElectricPiano(Midi(note.midi), note.length * kBeat * 0.92), note.beat * kBeat, 0.2f);
    }

    // Arpeggio in eighths, an octave above the pad, softly underneath everything.
    const int pattern[8] = {0, 2, 1, 3, 2, 1, 3, 2};
    for (int bar = 0; bar < kBars; ++bar) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            int tone = chords[bar][pattern[eighth]] + 12;
            if (bar == kBars - 1 && eighth >= 4 && tone == 72) {
                tone = 71; // follows the pad's resolution to G7
            }
            float accent = eighth % 2 == 0 ? 0.055f : 0.04f;
            double at = (bar * kBeatsPerBar + eighth * 0.5) * kBeat;
            tune.Mix(MusicBox(Midi(tone)), at, accent);
        }
    }

    tune.LowPass(5200);
    tune.Reverb(0.32f, 0.85f, 0.4f);
    tune.Normalize(0.8f);
    return tune;
}

SampleBuffer ColorFinished() {
    SampleBuffer chime(1.7, false);
    const int notes[] = {79, 84, 88, 91}; // G5 C6 E6 G6
    for (int i = 0; i < 4; ++i) {
        chime.Mix(Bell(Midi(notes[i]), 0.9), i * 0.075, 0.45f + 0.05f * static_cast<float>(i));
    }
    chime.Reverb(0.25f, 0.6f, 0.3f);
    chime.FadeEdges(0, 0.15);
    chime.Normalize(0.85f);
    return chime;
}

SampleBuffer PictureFinished() {
    SampleBuffer fanfare(3.2, false);
    const int run[] = {72, 76, 79, 84}; // C5 E5 G5 C6, quickly up
    for (int i = 0; i < 4; ++i) {
        fanfare.Mix(ElectricPiano(Midi(run[i]), 0.16), i * 0.1, 0.32f);
    }
    const int chord[] = {60, 67, 72, 76, 79}; // a wide C major held by the horns
    for (int tone : chord) {
        fanfare.Mix(Horn(Midi(tone), 1.5), 0.42, 0.11f);
    }
    fanfare.Mix(Bass(Midi(48), 1.7), 0.42, 0.3f);
    const int sparkles[] = {88, 91, 96, 100}; // E6 G6 C7 E7
    for (int i = 0; i < 4; ++i) {
        fanfare.Mix(Bell(Midi(sparkles[i]), 1.0), 0.46 + i * 0.1, 0.22f);
    }
    fanfare.LowPass(6000);
    fanfare.Reverb(0.3f, 0.75f, 0.45f);
    fanfare.FadeEdges(0, 0.3);
    fanfare.Normalize(0.9f);
    return fanfare;
}

SampleBuffer Effect(const std::vector<float>& sound, double seconds, float peak) {
    SampleBuffer effect(seconds, false);
    effect.Mix(sound, 0);
    effect.FadeEdges(0, 0.01);
    effect.Normalize(peak);
    return effect;
}

} // namespace

std::vector<Clip> MakeClips() {
    std::vector<Clip> clips;
    clips.push_back({"button_click.wav", Effect(Click(1400, 900, 0.07), 0.07, 0.8f)});
    clips.push_back({"button_click_soft.wav", Effect(Click(900, 620, 0.08), 0.08, 0.7f)});
    clips.push_back({"paint_tick.wav", Effect(Pop(650, 1300, 0.07), 0.07, 0.6f)});
    clips.push_back({"color_complete.wav", ColorFinished()});
    clips.push_back({"picture_complete.wav", PictureFinished()});
    clips.push_back({"background_music.wav", BackgroundTune()});
    return clips;
}

} // namespace Soundgen
