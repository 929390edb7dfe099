# Helpers that give every library, test and benchmark of the project the same settings.

# brinholt_layer_library(name INCLUDE_ROOT dir): a layer's shared library. Sources are added
# by each module folder's sources.cmake through target_sources.
function(brinholt_layer_library name include_root)
  add_library(${name} SHARED)
  target_include_directories(${name} PUBLIC ${include_root})
  target_compile_options(${name} PRIVATE ${BRINHOLT_WARNINGS})
  # Keep every object file, so static registration records survive linking.
  set_target_properties(${name} PROPERTIES LINK_WHAT_YOU_USE OFF)
  # Sources compile eight to a translation unit, which parses the headers they share once: the
  # build on a machine of two cores takes a fraction of the time. The module folders add their
  # sources after this, so the command files are left out once the folder is read.
  if(BRINHOLT_UNITY_LIBRARIES)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRINHOLT_UNITY_BATCH})
    # a batch includes its sources as if they were headers, and GCC then warns of every class of
    # a source that holds a member of a type from the source's anonymous namespace, as it would
    # in a header many units share; each source still enters one unit only
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    # (a deferred call reads its arguments when it runs: the name is written into it now)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL brinholt_unity_leave_out_commands ${name})")
  endif()
endfunction()

# The script command files (*_cmds.cc) each define the same small helpers (Self, Text, Str) in
# their anonymous namespaces, one set per class: they compile alone.
function(brinholt_unity_leave_out_commands name)
  get_target_property(sources ${name} SOURCES)
  list(FILTER sources INCLUDE REGEX "_cmds\\.cc$")
  if(sources)
    set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# brinholt_add_test(name SOURCES ... LIBS ... [GL] [APART] [LABEL label])
# One GoogleTest executable of a module folder, registered with ctest whole, as one test named
# after it; APART registers it test by test instead, each test in a process of its own.
# GL tests get the label "gl", so "ctest -LE gl" runs the rest; LABEL gives another.
# PROPERTIES: more ctest properties of each test of an APART executable (a fixture it needs);
# SKIP: a GoogleTest filter of the tests ctest registers otherwise (a fixture's setup).
function(brinholt_add_test name)
  cmake_parse_arguments(ARG "GL;APART" "LABEL;SKIP" "SOURCES;LIBS;PROPERTIES" ${ARGN})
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
  if(NOT ARG_APART)
    # An executable runs whole, as one ctest test: most of its tests take milliseconds, and
    # starting the process (the layers and every media library they load) for each of them took
    # far longer than they did. One test of it: "<executable> --gtest_filter=Suite.Name".
    add_test(NAME ${name} COMMAND ${name})
    # the limit of the whole executable, not of one of its tests
    set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT 1800)
  else()
    # The game's tests over the sample play it as a player's program does, each in a process of
    # its own, and take seconds each. Parameterised tests are named by their suite's name
    # generator ("Windings/...Test.X/CullCw"), not by a dump of the parameter's bytes.
    set(filter)
    if(ARG_SKIP)
      set(filter TEST_FILTER "-${ARG_SKIP}")
    endif()
    gtest_discover_tests(${name}
      NO_PRETTY_VALUES
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      ${filter}
      PROPERTIES LABELS ${label} ${ARG_PROPERTIES})
  endif()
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
