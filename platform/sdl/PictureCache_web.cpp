#include "platform/sdl/PictureCache.h"

namespace Engine {

// The browser keeps no pictures between runs.
PictureKey PictureKey::Of(std::string_view, int width) { return {0, width, 0}; }
std::string PictureCache::DefaultFolder() { return {}; }
SDL_Surface* PictureCache::Load(const PictureKey&) const { return nullptr; }
void PictureCache::Store(const PictureKey&, const SDL_Surface&) const {}

}  // namespace Engine
