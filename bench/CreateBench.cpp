// Costs of making palettes on a 100 x 100 picture: the photo conversion at its worst and on a noisy
// photo, the threshold palette's per-cell search, sampling an image down to the grid, and painting
// the palette back into a texture.
#include "create/CreatePictureWorker.h"
#include "create/TextureUtilities.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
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

// Every one of the 4096 quantised colours somewhere among the 100 x 100 cells, the rest repeats, all
// in a shuffled order: the most colours the conversion can ever meet.
std::vector<Tovan::Color> EveryLevelImage(int side) {
    std::mt19937 random(4096);
    std::vector<int> levels(static_cast<size_t>(side) * static_cast<size_t>(side));
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i] = i < 4096 ? static_cast<int>(i) : static_cast<int>(random() % 4096);
    }
    std::shuffle(levels.begin(), levels.end(), random);
    std::vector<Tovan::Color> pixels;
    pixels.reserve(levels.size());
    for (int level : levels) {
        const auto channel = [](int steps) { return static_cast<float>(16 * steps) / 255.0f; };
        pixels.emplace_back(channel(level >> 8), channel((level >> 4) & 15), channel(level & 15), 1);
    }
    return pixels;
}

// The photo-like image with strong sensor noise in every channel, as a dim phone shot has: about
// 3,700 distinct quantised colours.
std::vector<Tovan::Color> NoisyPhotoImage(int side) {
    std::mt19937 random(75);
    std::normal_distribution<float> noise(0, 0.2f);
    std::vector<Tovan::Color> pixels = PhotoLikeImage(side);
    for (Tovan::Color& pixel : pixels) {
        pixel.r = std::clamp(pixel.r + noise(random), 0.0f, 1.0f);
        pixel.g = std::clamp(pixel.g + noise(random), 0.0f, 1.0f);
        pixel.b = std::clamp(pixel.b + noise(random), 0.0f, 1.0f);
    }
    return pixels;
}

// The whole conversion of a 100 x 100 image at the create screen's settings (50 colours at most,
// merging below 0.1), on one core. The merge lines still go through the log, with the console
// quietened so that the terminal is not the thing measured.
void RunConversion(benchmark::State& state, std::vector<Tovan::Color> image) {
    Tovan::Hueset::CreatePictureWorker worker;
    worker.InTexture = std::move(image);
    worker.InTextureWidth = kSide;
    worker.InTextureHeight = kSide;
    worker.MaxPaletteSize = 50;
    worker.MinPaletteDiff = 0.1f;
    Tovan::Log::SetConsoleLevel(Tovan::LogLevel::Warning);
    size_t colours = 0;
    size_t items = 0;
    for (auto _ : state) {
        const Tovan::Hueset::PaletteInfo info = worker.Process();
        std::vector<PaletteItem> palette = info.Items();
        items = palette.size();
        benchmark::DoNotOptimize(palette.data());
    }
    Tovan::Log::SetConsoleLevel(Tovan::LogLevel::Information);
    std::vector<bool> seen(4096);
    for (const Tovan::Color& pixel : worker.InTexture) {
        const Tovan::Color level = Tovan::Hueset::CreatePictureWorker::Quantize(pixel);
        const auto step = [](float v) { return static_cast<int>(std::lround(v * 255)) >> 4; };
        seen[static_cast<size_t>((step(level.r) * 16 + step(level.g)) * 16 + step(level.b))] = true;
    }
    colours = static_cast<size_t>(std::count(seen.begin(), seen.end(), true));
    state.counters["colours"] = static_cast<double>(colours);
    state.counters["items"] = static_cast<double>(items);
}

// Target: under 10 ms.
void BM_CreatePictureEveryLevel(benchmark::State& state) {
    RunConversion(state, EveryLevelImage(kSide));
}
BENCHMARK(BM_CreatePictureEveryLevel)->Unit(benchmark::kMillisecond);

// Target: under 10 ms.
void BM_CreatePictureNoisyPhoto(benchmark::State& state) {
    RunConversion(state, NoisyPhotoImage(kSide));
}
BENCHMARK(BM_CreatePictureNoisyPhoto)->Unit(benchmark::kMillisecond);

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
