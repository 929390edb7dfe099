# Helpers that give every library, test and benchmark of the project the same settings.

# brinholt_layer_library(name INCLUDE_ROOT dir): a layer's shared library. Sources are added
# by each module folder's sources.cmake through target_sources.
function(brinholt_layer_library name include_root)
  add_library(${name} SHARED)
  target_include_directories(${name} PUBLIC ${include_root})
  target_compile_options(${name} PRIVATE ${BRINHOLT_WARNINGS})
  # Keep every object file, so static registration records survive linking.
  set_target_properties(${name} PROPERTIES LINK_WHAT_YOU_USE OFF)
endfunction()

# brinholt_add_test(name SOURCES ... LIBS ... [GL] [LABEL label])
# One GoogleTest executable of a module folder, registered with ctest test by test.
# GL tests get the label "gl", so "ctest -LE gl" runs the rest; LABEL gives another.
function(brinholt_add_test name)
  cmake_parse_arguments(ARG "GL" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} brinholt_testsupport)
  target_compile_options(${name} PRIVATE ${BRINHOLT_WARNINGS})
  target_precompile_headers(${name} REUSE_FROM brinholt_testsupport)
  if(BRINHOLT_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRINHOLT_UNITY_BATCH})
    # A batch includes its test sources as if they were headers, and GCC then warns of every test
    # class whose fixture lives in the source's anonymous namespace (it cannot tell a batched
    # source from a header shared by many units, where such a class would break the one
    # definition rule). Each source still enters one unit only.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  # The headless settings (SDL drivers, llvmpipe threads) are set by the test main itself, so
  # a bare ctest or a test run by hand behaves as under "make test". One label per test:
  # gtest_discover_tests flattens list-valued properties.
  set(label unit)
  if(ARG_GL)
    set(label gl)
  endif()
  # a label of its own: a run that "make test" leaves out (the play-through)
  if(ARG_LABEL)
    set(label ${ARG_LABEL})
  endif()
  # Parameterised tests are named by their suite's name generator ("Windings/...Test.X/CullCw"),
  # not by a dump of the parameter's bytes.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label})
endfunction()

# brinholt_add_benchmark(name SOURCES ... LIBS ...): a Google Benchmark executable, run by hand.
function(brinholt_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_options(${name} PRIVATE ${BRINHOLT_WARNINGS})
  # support/ratiomain.h: a main of its own that prints each ratio to its reference
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/benchmarks)
endfunction()

# brinholt_uses_sample_data(name): the test reads the sample data folder the build writes
# (BRINHOLT_DATA_DIR, what "export:" names), as the program will, so a file the build leaves
# out fails it; the folder is written before the test is built.
function(brinholt_uses_sample_data name)
  add_dependencies(${name} brinholt_sample_files brinholt_sample_meshes brinholt_sample_gfx brinholt_sample_audio
    brinholt_sample_movies brinholt_sample_db)
  target_compile_definitions(${name} PRIVATE BRINHOLT_DATA_DIR="${BRINHOLT_DATA_DIR}")
endfunction()
