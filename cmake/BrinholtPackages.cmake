# All package look-ups of the project. Imported targets are scoped to the folder that
# finds them, so they are found here, at the top, once.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(SDL2 CONFIG REQUIRED)
find_package(FAudio CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)

pkg_check_modules(TCL IMPORTED_TARGET REQUIRED tcl)
pkg_check_modules(ODE IMPORTED_TARGET REQUIRED ode)
pkg_check_modules(TINYXML IMPORTED_TARGET REQUIRED tinyxml)
pkg_check_modules(EPOXY IMPORTED_TARGET REQUIRED epoxy)
pkg_check_modules(UUID IMPORTED_TARGET REQUIRED uuid)
pkg_check_modules(OGGVORBIS IMPORTED_TARGET REQUIRED ogg vorbis vorbisfile)
pkg_check_modules(THEORA IMPORTED_TARGET REQUIRED theoradec)
pkg_check_modules(MEDIAENC IMPORTED_TARGET REQUIRED vorbisenc theoraenc)
pkg_check_modules(FONTS IMPORTED_TARGET REQUIRED freetype2 fontconfig)
pkg_check_modules(STB IMPORTED_TARGET REQUIRED stb)
pkg_check_modules(FFMPEG IMPORTED_TARGET REQUIRED libavformat libavcodec libswscale libswresample libavutil)

if(BRINHOLT_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(BRINHOLT_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
  # Detour (Debian's librecast-dev, no CMake or pkg-config files): the path-query benchmark
  # compares the navigation path finder with its findPath on the same floor
  find_path(DETOUR_INCLUDE_DIR DetourNavMeshQuery.h PATH_SUFFIXES recastnavigation REQUIRED)
  find_library(DETOUR_LIBRARY Detour REQUIRED)
  add_library(Detour::Detour UNKNOWN IMPORTED)
  set_target_properties(Detour::Detour PROPERTIES IMPORTED_LOCATION ${DETOUR_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${DETOUR_INCLUDE_DIR})
endif()
