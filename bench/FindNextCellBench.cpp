// The cost of one press of the find-next button on a 1000 x 1000 picture: the nearest unpainted
// cell of a colour from the view's centre, when cells of that colour are all over the picture
// (the usual case) and when the only one left lies in a far corner (every row must be read).
#include "game/UnpaintedCellFinder.h"

#include <benchmark/benchmark.h>

namespace Tovan::Hueset {
namespace {

constexpr int kSize = 1000;
constexpr int kColours = 60;

CellGrid Grid(int (*number)(int, int)) {
    CellGrid grid(kSize, std::vector<int>(kSize));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = number(x, y);
        }
    }
    return grid;
}

void BM_FindNextCellScattered(benchmark::State& state) {
    CellGrid numbers = Grid([](int x, int y) { return (x * 7 + y * 13) % kColours; });
    CellGrid progress = numbers;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UnpaintedCellFinder::Nearest(numbers, progress, 17, {500, 500}));
    }
}
BENCHMARK(BM_FindNextCellScattered)->Unit(benchmark::kMicrosecond);

void BM_FindNextCellLastOneInACorner(benchmark::State& state) {
    CellGrid numbers = Grid([](int x, int y) { return x == 0 && y == 0 ? 1 : 0; });
    CellGrid progress = numbers;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UnpaintedCellFinder::Nearest(numbers, progress, 1, {999, 999}));
    }
}
BENCHMARK(BM_FindNextCellLastOneInACorner)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Tovan::Hueset
