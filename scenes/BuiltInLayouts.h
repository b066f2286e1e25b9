#pragma once
#include <string_view>

/// The text of resources/layouts/<name>.json as the game was built; empty for a name it
/// has none of. Made by the build (scenes/BuiltInLayouts.cmake).
std::string_view BuiltInLayout(std::string_view name);
