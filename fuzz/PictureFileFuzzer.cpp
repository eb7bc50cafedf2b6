// Fuzz target: the picture file reader, from the id-only read to the full parse and a fresh start.
#include "FuzzInput.h"
#include "picture/PictureInformation.h"

#include <cstdlib>

using namespace Tovan;
using namespace Tovan::Hueset;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    PictureInformation picture(Fuzz::AsText(data, size));
    picture.LoadIdFromPictureFile();
    if (!picture.LoadPictureFile()) {
        return 0;
    }
    // A parsed picture keeps its promises: a grid exactly as large as it says, within the cap, and
    // every number in the palette or blank.
    const int columns = picture.XCells();
    const int rows = picture.YCells();
    if (columns <= 0 || rows <= 0 || columns > PictureInformation::MaxCellsPerSide ||
        rows > PictureInformation::MaxCellsPerSide) {
        std::abort();
    }
    const CellGrid& grid = picture.ColorNumbers();
    const int colours = static_cast<int>(picture.Colors().size());
    // The grid may be stored either way round; what matters is that it holds every cell once.
    std::size_t cells = 0;
    for (const std::vector<int>& line : grid) {
        for (int number : line) {
            if (number < -1 || number >= colours) {
                std::abort();
            }
        }
        cells += line.size();
    }
    if (cells != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
        std::abort();
    }
    picture.InitProgress();
    (void)picture.IsLevelComplete();
    (void)picture.GetSaveData();
    return 0;
}
