#pragma once
#include <SDL.h>

#include <string>

namespace Engine {

/// An SDL stream over a file of the resources (with its extension), holding its bytes
/// until closed; null when the file is missing. For SDL's loaders, which read through
/// streams (fonts and music keep reading theirs while in use).
SDL_RWops* OpenResource(const std::string& file);

}  // namespace Engine
