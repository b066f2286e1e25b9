#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

/// What every fuzz target needs around the code it feeds.
namespace Fuzz {

/// The fuzzer's bytes as text.
inline std::string Text(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// A property broken by an input: says which, then aborts so the fuzzer keeps the input.
void Require(bool holds, const char* property);

/// A fresh folder for this process, in memory when the machine offers /dev/shm, so the
/// fsyncs of the code under test cost nothing. Removed when the process ends normally.
const std::string& ScratchDir();

/// Replaces the file's contents with `text` (plain write: only the reader is under test).
void WriteFile(const std::string& path, const std::string& text);

}  // namespace Fuzz
