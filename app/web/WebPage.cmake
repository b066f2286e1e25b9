# The web page: pelotrix.js, .wasm and one packed pelotrix.data holding resources/ and
# the fonts as /resources (the page names it with --resource-dir), beside our index.html.
set(PELOTRIX_PAGE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(PELOTRIX_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the web page is written")
set_target_properties(pelotrix PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PELOTRIX_SITE_DIR})
target_link_options(pelotrix PRIVATE
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
  -lidbfs.js "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_pelotrix_back,_pelotrix_qa_buttons"
  # What SDL's audio asks of the page (the resume on the first touch among it).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PELOTRIX_PAGE_DIR}/sdl-page-functions.json"
  "SHELL:--pre-js ${PELOTRIX_PAGE_DIR}/page.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
  "SHELL:--preload-file ${PELOTRIX_GENERATED_RESOURCES}/fonts@/resources/fonts")
file(GLOB_RECURSE PELOTRIX_PACKED CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set_property(TARGET pelotrix APPEND PROPERTY LINK_DEPENDS ${PELOTRIX_PAGE_DIR}/page.js ${PELOTRIX_PACKED}
  ${PELOTRIX_FONT_FILES})
add_custom_command(TARGET pelotrix POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PELOTRIX_PAGE_DIR}/index.html ${PELOTRIX_SITE_DIR}/index.html)
