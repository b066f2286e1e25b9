# The game's resources: resources/ of the source tree, plus what the build makes into
# ${PELOTRIX_GENERATED_RESOURCES} (the fonts). Programs of the build tree find both through
# a marker file beside them; the install puts both into ${PELOTRIX_GAME_DATADIR}.

set(PELOTRIX_GENERATED_RESOURCES ${CMAKE_BINARY_DIR}/resources)
# Read by platform/services/ResourceRoots.cpp, which knows the same name.
set(PELOTRIX_RESOURCE_MARKER pelotrix-resources.txt)

# The one place the shipped fonts are produced: Debian's fonts-dejavu-core, cut down to the
# characters the game's texts and names use (tools/fonts/subset.py, fonttools' pyftsubset).
set(PELOTRIX_FONT_SOURCE_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf")
set(PELOTRIX_FONT_LICENCE /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH "Licence of the DejaVu fonts")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(font_dir ${PELOTRIX_GENERATED_RESOURCES}/fonts)
set(PELOTRIX_FONT_FILES ${font_dir}/DejaVuSans.ttf ${font_dir}/DejaVuSans-Bold.ttf ${font_dir}/LICENSE)
set(font_sources ${PELOTRIX_FONT_SOURCE_DIR}/DejaVuSans.ttf ${PELOTRIX_FONT_SOURCE_DIR}/DejaVuSans-Bold.ttf)
file(GLOB font_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/Localization/*.json
  ${CMAKE_SOURCE_DIR}/resources/LeaderboardSystem/*.txt)
add_custom_command(OUTPUT ${PELOTRIX_FONT_FILES}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/fonts/subset.py ${font_dir} ${font_sources} --text ${font_texts}
  COMMAND ${CMAKE_COMMAND} -E copy ${PELOTRIX_FONT_LICENCE} ${font_dir}/LICENSE
  DEPENDS ${font_sources} ${PELOTRIX_FONT_LICENCE} ${font_texts} ${CMAKE_SOURCE_DIR}/tools/fonts/subset.py
  COMMENT "Cutting the DejaVu fonts down to the game's characters")
add_custom_target(pelotrix_fonts ALL DEPENDS ${PELOTRIX_FONT_FILES})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${PELOTRIX_GAME_DATADIR} COMPONENT game)
if(PELOTRIX_INSTALL_FONTS)
  install(DIRECTORY ${PELOTRIX_GENERATED_RESOURCES}/ DESTINATION ${PELOTRIX_GAME_DATADIR} COMPONENT game)
endif()

# Writes the marker into the build folder of every directory below `dir` that makes programs:
# the resource folders, relative to that folder, so the binary names no path of this machine.
function(pelotrix_write_resource_markers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_property(binary_dir DIRECTORY ${dir} PROPERTY BINARY_DIR)
      file(RELATIVE_PATH source ${binary_dir} ${CMAKE_SOURCE_DIR}/resources)
      file(RELATIVE_PATH generated ${binary_dir} ${PELOTRIX_GENERATED_RESOURCES})
      file(CONFIGURE OUTPUT ${binary_dir}/${PELOTRIX_RESOURCE_MARKER} CONTENT "${source}\n${generated}\n")
      break()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    pelotrix_write_resource_markers(${subdir})
  endforeach()
endfunction()
