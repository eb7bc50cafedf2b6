// Costs of the threshold palette on a 100 x 100 picture: the per-cell palette search, sampling an
// image down to the grid, and painting the palette back into a texture.
#include "create/TextureUtilities.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int kSide = 100;

// A smooth photo-like image: two gradients and a ripple, so that nearby cells have near colours
// and a threshold has something to merge.
std::vector<Tovan::Color> PhotoLikeImage(int side) {
    std::vector<Tovan::Color> pixels;
    pixels.reserve(static_cast<size_t>(side) * static_cast<size_t>(side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(side);
            const float v = static_cast<float>(y) / static_cast<float>(side);
            pixels.emplace_back(u, v, 0.5f + 0.5f * std::sin(10 * (u + v)), 1);
        }
    }
    return pixels;
}

// Builds the threshold palette of a 100 x 100 image cell by cell; the argument is the threshold
// in tenths on the L*a*b* scale (smaller thresholds keep more colours and search longer lists).
void BM_AddColorToPalette(benchmark::State& state) {
    const std::vector<Tovan::Color> image = PhotoLikeImage(kSide);
    const float threshold = static_cast<float>(state.range(0)) / 10;
    size_t colours = 0;
    for (auto _ : state) {
        std::vector<PaletteItem> palette;
        for (int x = 0; x < kSide; ++x) {
            for (int y = 0; y < kSide; ++y) {
                TextureUtilities::AddColorToPalette(image[static_cast<size_t>(y * kSide + x)], x, y, palette,
                                                    threshold);
            }
        }
        colours = palette.size();
        benchmark::DoNotOptimize(palette.data());
    }
    state.counters["colours"] = static_cast<double>(colours);
}
BENCHMARK(BM_AddColorToPalette)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// Samples a 400 x 400 image down to 100 x 100 cells and builds its palette with threshold 0.5.
void BM_Pixelize(benchmark::State& state) {
    const auto scaleType = static_cast<TextureUtilities::ScaleType>(state.range(0));
    const std::vector<Tovan::Color> image = PhotoLikeImage(4 * kSide);
    Tovan::Texture out(kSide, kSide, Tovan::FilterMode::Point);
    for (auto _ : state) {
        bool firstItemIsBlank = false;
        std::vector<PaletteItem> palette = TextureUtilities::Pixelize(
            image, 4 * kSide, 4 * kSide, out, kSide, kSide, scaleType, 0.5f, firstItemIsBlank);
        benchmark::DoNotOptimize(palette.data());
    }
}
BENCHMARK(BM_Pixelize)
    ->Arg(static_cast<int>(TextureUtilities::ScaleType::CenterPixel))
    ->Arg(static_cast<int>(TextureUtilities::ScaleType::BoxSampling))
    ->Unit(benchmark::kMillisecond);

// Paints a palette covering all 100 x 100 cells into a texture.
void BM_ApplyPaletteToTexture(benchmark::State& state) {
    const std::vector<Tovan::Color> image = PhotoLikeImage(kSide);
    std::vector<PaletteItem> palette;
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            TextureUtilities::AddColorToPalette(image[static_cast<size_t>(y * kSide + x)], x, y, palette,
                                                0.5f);
        }
    }
    Tovan::Texture texture(kSide, kSide, Tovan::FilterMode::Point);
    for (auto _ : state) {
        TextureUtilities::ApplyPaletteToTexture(texture, palette);
        benchmark::DoNotOptimize(texture.Pixels32().data());
    }
}
BENCHMARK(BM_ApplyPaletteToTexture)->Unit(benchmark::kMicrosecond);

// One L*a*b* colour difference, the inner step of every palette search.
void BM_GetColorDiff(benchmark::State& state) {
    const Tovan::Color first(0.3f, 0.6f, 0.9f);
    const Tovan::Color second(0.9f, 0.2f, 0.4f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextureUtilities::GetColorDiff(first, second));
    }
}
BENCHMARK(BM_GetColorDiff);

} // namespace
