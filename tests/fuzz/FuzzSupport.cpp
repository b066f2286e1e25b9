/*
 * Gives fuzz targets a check that ends the process when a property fails, and a scratch folder for
 * their input files, whose own setup goes through the same check.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Fuzz {
namespace fs = std::filesystem;

void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

namespace {

struct Scratch {
    Scratch() {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        // mkdtemp replaces the X characters in place, so this must be writable and afterwards
        // holds the real name.
        std::string pattern = (base / "pelotrix-fuzz-XXXXXX").string();
        Require(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
        path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

}  // namespace

const std::string& ScratchDir() {
    // Removed by static destruction, which abort() skips, so the folder stays after a broken
    // property.
    static const Scratch scratch;
    return scratch.path;
}

void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    Require(out.good(), "the input can be written to the scratch folder");
}

}  // namespace Fuzz
