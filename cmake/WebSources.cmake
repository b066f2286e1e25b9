# One rule picks the sources of each build, in platform/ and app/ alike:
#   name_web.cpp   replaces its twin name.cpp in the web build, and is in no other;
#   web/...        files in a folder named web are the web build's own.
# Every other file is in every build. A _web.cpp without a twin is an error: a file
# only the web build has goes in a web/ folder.
function(pelotrix_select_sources sources_var)
  set(selected)
  foreach(file ${${sources_var}})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${file})
    string(REGEX REPLACE "\\.cpp$" "_web.cpp" web_twin ${file})
    if(relative MATCHES "_web\\.cpp$")
      string(REGEX REPLACE "_web\\.cpp$" ".cpp" twin ${file})
      if(NOT EXISTS ${twin})
        message(FATAL_ERROR "${relative} replaces no ${twin}: a file only the web build has goes in a web/ folder")
      endif()
      set(wanted ${EMSCRIPTEN})
    elseif(relative MATCHES "(^|/)web/")
      set(wanted ${EMSCRIPTEN})
    elseif(EMSCRIPTEN AND EXISTS ${web_twin})
      set(wanted OFF)
    else()
      set(wanted ON)
    endif()
    if(wanted)
      list(APPEND selected ${file})
    endif()
  endforeach()
  set(${sources_var} ${selected} PARENT_SCOPE)
endfunction()
