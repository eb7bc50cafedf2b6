// Runs a fuzz target over saved inputs without the fuzzing engine: every file of every folder named
// on the command line, once. The unit test builds use it to replay the seed corpora and the inputs
// that once crashed, so that any compiler (and the sanitizer builds) checks them on every run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HUESET_REPLAY_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HUESET_REPLAY_UNDER_ASAN 1
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
// Far above what any target needs for a well-behaved input (the decoders' caps are a few
// megabytes), far below what a runaway allocation asks for.
constexpr rlim_t kAddressSpaceCap = 1024ull * 1024 * 1024;
} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
#ifndef HUESET_REPLAY_UNDER_ASAN
    // An input that makes a decoder allocate without bound fails here, as it fails the fuzzer's
    // memory limit; the sanitizer builds cap single allocations through ASAN_OPTIONS instead (its
    // shadow memory needs the address space).
    const rlimit cap{kAddressSpaceCap, kAddressSpaceCap};
    setrlimit(RLIMIT_AS, &cap);
#endif
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<fs::path> files;
        if (fs::is_directory(argv[i])) {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(argv[i])) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
        } else {
            files.emplace_back(argv[i]);
        }
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 1;
            }
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return replayed > 0 ? 0 : 1;
}
