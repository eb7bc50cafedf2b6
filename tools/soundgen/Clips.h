// The game's sounds, each composed from the generator's voices.
#pragma once

#include "SampleBuffer.h"

#include <string>
#include <vector>

namespace Soundgen {

struct Clip {
    // File name inside the sounds folder.
    std::string file;
    SampleBuffer samples;
};

// Every clip of the game, in a fixed order: the two button clicks, the paint tick, the
// colour-finished chime, the picture-finished fanfare and the looping background tune.
std::vector<Clip> MakeClips();

} // namespace Soundgen
