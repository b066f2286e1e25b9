#pragma once
#include <string>

namespace Engine {

/// Seconds of sound in an Ogg Vorbis or WAV file, read from its headers; 0 when unknown.
float AudioFileLength(const std::string& file);

}  // namespace Engine
