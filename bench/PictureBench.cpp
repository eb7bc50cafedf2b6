// Costs of the picture model at the sizes the game meets: one large picture parsed and turned into
// its game textures, and a start-up catalogue that reads only ids.
#include "picture/PictureInformation.h"
#include "render/TextureController.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

using Tovan::Hueset::PictureInformation;
using Tovan::Hueset::TextureController;

// A picture file of `size` x `size` cells over `colorCount` colours, with a blank border column so
// that the mask is built too. Deterministic, so runs compare.
std::string MakePictureFile(const std::string& id, int size, int colorCount) {
    std::string text = fmt::format("1\n{}\nFalse,0\nTrue,10\n{},{}\n", id, size, size);
    unsigned state = 12345;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            state = state * 1103515245u + 12345u;
            int number = x == 0 ? -1 : static_cast<int>((state >> 16) % static_cast<unsigned>(colorCount));
            if (x > 0) {
                text += ',';
            }
            text += std::to_string(number);
        }
        text += '\n';
    }
    for (int c = 0; c < colorCount; ++c) {
        text += fmt::format("{},{},{}\n", (c % 7) / 6.0f, (c % 5) / 4.0f, (c % 3) / 2.0f);
    }
    return text;
}

void BM_ParsePicture128With60Colors(benchmark::State& state) {
    const std::string file = MakePictureFile("bench_picture", 128, 60);
    for (auto _ : state) {
        PictureInformation picture(file);
        benchmark::DoNotOptimize(picture.LoadPictureFile());
    }
}
BENCHMARK(BM_ParsePicture128With60Colors)->Unit(benchmark::kMillisecond);

void BM_GameTexturesOf128With60Colors(benchmark::State& state) {
    PictureInformation picture(MakePictureFile("bench_picture", 128, 60));
    picture.InitProgress();
    TextureController controller;
    for (auto _ : state) {
        auto textures = controller.LoadGameTextures(picture, 0.7f, 0.4f, 0.5f);
        benchmark::DoNotOptimize(textures.data());
    }
}
BENCHMARK(BM_GameTexturesOf128With60Colors)->Unit(benchmark::kMillisecond);

void BM_CatalogueOf1000PicturesReadsIdsOnly(benchmark::State& state) {
    std::vector<std::string> files;
    files.reserve(1000);
    for (int i = 0; i < 1000; ++i) {
        files.push_back(MakePictureFile(fmt::format("picture_{}", i), 24 + (i % 4) * 24, 6 + i % 35));
    }
    for (auto _ : state) {
        std::vector<PictureInformation> catalogue;
        catalogue.reserve(files.size());
        for (const std::string& file : files) {
            benchmark::DoNotOptimize(catalogue.emplace_back(file).Id().size());
        }
    }
}
BENCHMARK(BM_CatalogueOf1000PicturesReadsIdsOnly)->Unit(benchmark::kMillisecond);

} // namespace
