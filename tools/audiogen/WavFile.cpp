/*
 * Writes samples as a WAV file in one forward pass: the sizes are worked out from the sample count
 * first, so the header needs no patching afterwards. Stream errors are left to stick and are
 * tested once at the end.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace audiogen {
namespace {

void PutText(std::ofstream& out, std::string_view text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// WAV is little-endian whatever the machine.
void PutInteger(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const Buffer& samples) {
    constexpr std::uint32_t BYTES_PER_SAMPLE = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * BYTES_PER_SAMPLE);
    std::ofstream out(path, std::ios::binary);
    PutText(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 44 header bytes minus 8 is 36.
    PutInteger(out, 36 + dataBytes, 4);
    PutText(out, "WAVEfmt ");
    PutInteger(out, 16, 4);
    PutInteger(out, 1, 2);  // PCM
    PutInteger(out, 1, 2);  // mono
    PutInteger(out, SAMPLE_RATE, 4);
    PutInteger(out, SAMPLE_RATE * BYTES_PER_SAMPLE, 4);
    PutInteger(out, BYTES_PER_SAMPLE, 2);
    PutInteger(out, 8 * BYTES_PER_SAMPLE, 2);
    PutText(out, "data");
    PutInteger(out, dataBytes, 4);
    for (float s : samples) {
        // Clamping first keeps the result within -32767 to 32767, so a sample above full scale
        // flattens instead of wrapping in the narrowing below.
        const long value = std::lround(std::clamp(s, -1.0F, 1.0F) * 32767.0F);
        PutInteger(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)) & 0xFFFF, 2);
    }
    // Closing flushes buffered data, so the test after it also catches a write that fails only
    // then.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace audiogen
