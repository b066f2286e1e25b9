# The warnings of our own code, set per target: third-party headers come in through
# imported targets (SYSTEM include folders) and stay quiet.
set(PELOTRIX_WARNINGS -Wall -Wextra -Wno-missing-field-initializers -Wshadow -Wpedantic -Woverloaded-virtual)
if(EMSCRIPTEN)
  # Its libc++ has coroutines only in std::experimental, which clang flags as deprecated;
  # the JavaScript in EM_ASM names its arguments $0, $1...
  list(APPEND PELOTRIX_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
endif()
if(PELOTRIX_WERROR)
  list(APPEND PELOTRIX_WARNINGS -Werror)
endif()

function(pelotrix_warnings)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE ${PELOTRIX_WARNINGS})
  endforeach()
endfunction()
