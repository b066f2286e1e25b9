/*
 * Works out a sound's duration by reading fixed header offsets, without decoding any audio.
 * AudioLength picks the Ogg or the WAV reader by the first four bytes, and both answer 0 when a
 * marker or a rate is missing.
 */
#include "platform/services/AudioLength.h"

#include <cstdint>
#include <cstring>

namespace Engine {
namespace {

std::uint64_t ReadLE(const std::string& data, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    // Starts at the highest byte: 44 AC 00 00 gives 0xAC44, which is 44100.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[at + std::size_t(i)]);
    return v;
}

// The last page's granule position counts samples; the identification header gives the rate.
float OggLength(const std::string& data) {
    const std::size_t id = data.find("\x01vorbis");
    const std::size_t last = data.rfind("OggS");
    if (id == std::string::npos || last == std::string::npos || id + 16 > data.size() || last + 14 > data.size())
        return 0;
    // The rate follows the 7-byte packet marker, a 4-byte version and a 1-byte channel count,
    // hence offset 12.
    const std::uint64_t rate = ReadLE(data, id + 12, 4);
    const std::uint64_t samples = ReadLE(data, last + 6, 8);
    return rate ? float(double(samples) / double(rate)) : 0;
}

float WavLength(const std::string& data) {
    if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0) return 0;
    std::uint64_t byteRate = 0;
    for (std::size_t at = 12; at + 8 <= data.size();) {
        const std::string id = data.substr(at, 4);
        const std::uint64_t size = ReadLE(data, at + 4, 4);
        if (id == "fmt " && at + 20 <= data.size()) byteRate = ReadLE(data, at + 16, 4);
        if (id == "data") return byteRate ? float(double(size) / double(byteRate)) : 0;
        // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return 0;
}

}  // namespace

float AudioLength(const std::string& data) {
    return data.compare(0, 4, "OggS") == 0 ? OggLength(data) : WavLength(data);
}

}  // namespace Engine
