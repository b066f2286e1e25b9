#pragma once
#include "platform/sdl/SdlWindow.h"
#include "platform/services/PictureWriter.h"

namespace Engine {

/// Draws compositions with the window's renderer into a texture of their size, with the
/// same picture and text drawing as the frames, and writes them as PNG files.
class SdlPictureWriter : public PictureWriter {
public:
    explicit SdlPictureWriter(SdlWindow& window) : m_window(window) {}
    bool WritePng(const Composition& picture, const std::string& file) override;

private:
    SdlWindow& m_window;
};

}  // namespace Engine
