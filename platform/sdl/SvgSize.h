#pragma once
#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace Engine {

/// The pixel size an SVG rasterises at when no size is asked for, read from the root
/// element's width and height (or its viewBox where one is missing), as the SVG
/// loader sizes it. None when the attributes are absent or in units other than pixels:
/// the caller then asks the loader itself.
std::optional<Vec2> ReadSvgSize(std::string_view text);

}  // namespace Engine
