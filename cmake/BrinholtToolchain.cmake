# Compiler launcher, linker and warnings shared by every target.

find_program(BRINHOLT_CCACHE ccache)
if(BRINHOLT_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${BRINHOLT_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${BRINHOLT_CCACHE})
endif()

find_program(BRINHOLT_MOLD mold)
if(BRINHOLT_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Paths in debug info and in assertion texts relative to the source tree: assertions name
# "util/zstring.h" and "foundation/ptr.h", and another clone still hits the compiler cache.
# Ninja names sources relative to the build folder, headers by absolute include paths:
# both forms are mapped.
file(RELATIVE_PATH BRINHOLT_REL_SOURCE ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
string(REGEX REPLACE "/+$" "" BRINHOLT_REL_SOURCE "${BRINHOLT_REL_SOURCE}")
foreach(root ${CMAKE_SOURCE_DIR} ${BRINHOLT_REL_SOURCE})
  add_compile_options(-fdebug-prefix-map=${root}/=
    -fmacro-prefix-map=${root}/= -fmacro-prefix-map=${root}/corvane2/inc/=
    -fmacro-prefix-map=${root}/corvane2/src/= -fmacro-prefix-map=${root}/pelluvia/=)
endforeach()

set(BRINHOLT_WARNINGS -Wall -Wextra)

# Address and undefined-behaviour checks for the memory check build ("make memcheck"). The
# checks replace valgrind, which stops at the first instruction it cannot decode in one of the
# media libraries every engine executable now loads.
option(BRINHOLT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(BRINHOLT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The thread check build ("make tsan"): ThreadSanitizer over the engine, the framework, the
# game and their tests, to find data races between the main thread and the loader, listener and
# audio threads. Not part of CI: it is run by hand when threads change.
option(BRINHOLT_TSAN "Build with ThreadSanitizer" OFF)
if(BRINHOLT_TSAN)
  if(BRINHOLT_SANITIZE)
    message(FATAL_ERROR "BRINHOLT_TSAN and BRINHOLT_SANITIZE exclude each other")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The fuzz build ("make fuzz", clang only): every file reader of the engine under libFuzzer,
# with address and undefined-behaviour checks and coverage of the project's own code. The
# engine's failure path hands over to the harness there (see kernel/zlog.h).
option(BRINHOLT_FUZZ "Build the fuzz harnesses for libFuzzer (clang)" OFF)
if(BRINHOLT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BRINHOLT_FUZZ needs clang (make fuzz configures it)")
  endif()
  add_compile_definitions(BRINHOLT_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
