# The layouts of resources/layouts/ built into the game too, so a file that is missing or
# damaged on the player's disk falls back to the one the game shipped with. Run as a
# script (cmake -P) it writes OUT from the .json files of DIR.
if(CMAKE_SCRIPT_MODE_FILE)
  file(GLOB LAYOUTS ${DIR}/*.json)
  set(code "// Made by the build from resources/layouts/.\n#include \"scenes/BuiltInLayouts.h\"\n\n")
  string(APPEND code "std::string_view BuiltInLayout(std::string_view name) {\n")
  foreach(file ${LAYOUTS})
    get_filename_component(name ${file} NAME_WE)
    file(READ ${file} text)
    string(APPEND code "    if (name == \"${name}\") return R\"layout(${text})layout\";\n")
  endforeach()
  string(APPEND code "    return {};\n}\n")
  file(WRITE ${OUT} "${code}")
  return()
endif()

file(GLOB PELOTRIX_LAYOUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/layouts/*.json)
set(PELOTRIX_BUILT_IN_LAYOUTS ${CMAKE_BINARY_DIR}/generated/BuiltInLayouts.cpp)
add_custom_command(OUTPUT ${PELOTRIX_BUILT_IN_LAYOUTS}
  COMMAND ${CMAKE_COMMAND} -DOUT=${PELOTRIX_BUILT_IN_LAYOUTS} -DDIR=${CMAKE_SOURCE_DIR}/resources/layouts
    -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${PELOTRIX_LAYOUTS} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Building the layouts into the game")
target_sources(pelotrix_game PRIVATE ${PELOTRIX_BUILT_IN_LAYOUTS})
