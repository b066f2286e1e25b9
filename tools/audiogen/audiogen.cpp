// pelotrix-audiogen: renders the game's music loops and sound effects as WAV files.
// Usage: pelotrix-audiogen OUTPUT_DIR
#include "Effects.h"
#include "Music.h"
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The name serves as both the file name stem and the label in the report; render is not called
// until main's loop reaches the clip.
struct Clip {
    const char* name;
    std::function<audiogen::Buffer()> render;
};

void Report(const Clip& clip, const audiogen::Buffer& samples) {
    const double seconds = static_cast<double>(samples.size()) / audiogen::SAMPLE_RATE;
    // The floor keeps log10 away from zero: a silent clip reports -180 dB.
    const double peakDb = 20.0 * std::log10(std::max(1e-9F, audiogen::Peak(samples)));
    std::printf("%-14s %7.3f s  peak %6.2f dBFS\n", clip.name, seconds, peakDb);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        // Exit code 2 marks wrong usage, 1 a failure while rendering or writing.
        return 2;
    }
    const std::vector<Clip> clips = {
        {"music_menu", audiogen::MenuMusic},       {"music_game", audiogen::GameMusic},
        {"sfx_success", audiogen::SuccessSound},   {"sfx_kick", audiogen::KickSound},
        {"sfx_gameover", audiogen::GameOverSound}, {"sfx_click", audiogen::ClickSound},
    };
    try {
        const std::filesystem::path directory = argv[1];
        // Creates missing parents too and accepts a directory that already exists.
        std::filesystem::create_directories(directory);
        // Each clip is written before the next is rendered, so a failure leaves the earlier files
        // in place and this loop holds one clip's samples at a time.
        for (const Clip& clip : clips) {
            const audiogen::Buffer samples = clip.render();
            audiogen::WriteWav(directory / (std::string(clip.name) + ".wav"), samples);
            Report(clip, samples);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pelotrix-audiogen: %s\n", error.what());
        return 1;
    }
    return 0;
}
