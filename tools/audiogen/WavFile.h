#pragma once

#include "Dsp.h"

#include <filesystem>

namespace audiogen {

// 16-bit mono PCM. Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::filesystem::path& path, const Buffer& samples);

}  // namespace audiogen
