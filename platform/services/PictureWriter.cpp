/*
 * Holds one non-owning pointer to the process's picture writer, null until one is installed.
 */
#include "platform/services/PictureWriter.h"

namespace Engine {
namespace {
PictureWriter* g_writer = nullptr;
}

void PictureWriter::Install(PictureWriter* writer) { g_writer = writer; }

PictureWriter* PictureWriter::Installed() { return g_writer; }

}  // namespace Engine
