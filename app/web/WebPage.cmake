# The web page: pelotrix.js, .wasm and one packed pelotrix.data holding resources/ and
# the fonts as /resources (the page names it with --resource-dir), linked into
# web-linked/; site.mjs makes the site of them beside our page, manifest, icons and
# service worker: hashed names and compressed twins.
set(PELOTRIX_PAGE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(PELOTRIX_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the web page is written")
set(PELOTRIX_LINKED_DIR ${CMAKE_BINARY_DIR}/web-linked)
set_target_properties(pelotrix PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PELOTRIX_LINKED_DIR})
target_link_options(pelotrix PRIVATE
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0
  -lidbfs.js "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_pelotrix_back,_pelotrix_qa_buttons,_pelotrix_picture_entry,_pelotrix_pictures_in"
  # What SDL's audio asks of the page (the resume on the first touch among it).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PELOTRIX_PAGE_DIR}/sdl-page-functions.json"
  "SHELL:--pre-js ${PELOTRIX_PAGE_DIR}/page.js" "SHELL:--pre-js ${PELOTRIX_PAGE_DIR}/pictures.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
  "SHELL:--preload-file ${PELOTRIX_GENERATED_RESOURCES}/fonts@/resources/fonts")
file(GLOB_RECURSE PELOTRIX_PACKED CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set_property(TARGET pelotrix APPEND PROPERTY LINK_DEPENDS ${PELOTRIX_PAGE_DIR}/page.js ${PELOTRIX_PAGE_DIR}/pictures.js ${PELOTRIX_PACKED}
  ${PELOTRIX_FONT_FILES})

find_program(PELOTRIX_NODE NAMES node nodejs REQUIRED)
set(PELOTRIX_SITE_SOURCES index.html page.css boot.js sw.js manifest.webmanifest site.mjs)
list(TRANSFORM PELOTRIX_SITE_SOURCES PREPEND ${PELOTRIX_PAGE_DIR}/)
set(PELOTRIX_ICON ${CMAKE_SOURCE_DIR}/resources/images/app/pelotrix.svg)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site.stamp
  COMMAND ${PELOTRIX_NODE} ${PELOTRIX_PAGE_DIR}/site.mjs --linked ${PELOTRIX_LINKED_DIR} --page ${PELOTRIX_PAGE_DIR}
    --icon ${PELOTRIX_ICON} --out ${PELOTRIX_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site.stamp
  DEPENDS pelotrix $<TARGET_FILE:pelotrix> ${PELOTRIX_SITE_SOURCES} ${PELOTRIX_ICON}
  COMMENT "Writing the web site")
add_custom_target(pelotrix_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site.stamp)
