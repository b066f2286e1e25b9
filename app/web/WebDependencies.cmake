# The libraries of the web build, as scripts/web-deps built them from Debian's
# source packages (pass -DCMAKE_PREFIX_PATH=build/web-deps/prefix).
list(PREPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads PNG with its bundled stb_image, yet its config asks for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
# As in the desktop build: SDL itself, and with its image, font and sound libraries.
set(PELOTRIX_SDL SDL2::SDL2-static)
set(PELOTRIX_SDL_ALL SDL2::SDL2-static SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static)

# The game catches exceptions (malformed answers and files).
add_compile_options(-fexceptions)
