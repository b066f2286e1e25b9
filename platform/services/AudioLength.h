#pragma once
#include <string>

namespace Engine {

/// Seconds of sound in the bytes of an Ogg Vorbis or WAV file, read from its headers;
/// 0 when unknown.
float AudioLength(const std::string& data);

}  // namespace Engine
