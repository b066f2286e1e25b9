#pragma once
#include <string>
#include <vector>

namespace Engine {

/// The file beside a build tree's programs that names the resource folders, one per
/// line, relative to the file's own folder. The build writes it; installs have none.
inline constexpr const char* kResourceMarker = "pelotrix-resources.txt";

/// Where the packaged resources are, in search order: `choice` (the command line) when
/// given, else $PELOTRIX_RESOURCE_DIR, else found from the executable's folder.
std::vector<std::string> FindResourceRoots(const std::string& choice);

/// The folders named by the marker in `programDir`, or else the installed place from
/// there (../share/pelotrix beside bin/).
std::vector<std::string> ResourceRootsBeside(const std::string& programDir);

}  // namespace Engine
