#pragma once
#include <string>

#include "platform/render/Composition.h"

namespace Engine {

/// Draws a composition off-screen and writes it as a PNG file. The windowed backend
/// installs one; headless runs have none.
class PictureWriter {
public:
    virtual ~PictureWriter() = default;
    /// False, with an error line, when the picture cannot be drawn or written.
    virtual bool WritePng(const Composition& picture, const std::string& file) = 0;

    /// `writer` stays the owner's; null takes it away again.
    static void Install(PictureWriter* writer);
    static PictureWriter* Installed();
};

}  // namespace Engine
