// hueset-soundgen [FOLDER]: synthesises every sound of the game and writes them as WAV files into
// FOLDER (the current folder when none is given). The output is the same on every run.
#include "Clips.h"

#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::cout << "usage: hueset-soundgen [FOLDER]\n"
                     "Writes the game's sounds as mono 16-bit WAV files into FOLDER.\n";
        return argc > 2 ? 2 : 0;
    }
    std::filesystem::path folder = argc == 2 ? argv[1] : ".";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "hueset-soundgen: cannot make " << folder.string() << ": " << error.message() << '\n';
        return 1;
    }
    for (const Soundgen::Clip& clip : Soundgen::MakeClips()) {
        std::filesystem::path path = folder / clip.file;
        if (!clip.samples.WriteWav(path)) {
            std::cerr << "hueset-soundgen: cannot write " << path.string() << '\n';
            return 1;
        }
        std::cout << path.string() << "  " << clip.samples.Seconds() << " s\n";
    }
    return 0;
}
