# Helpers that give every library and test of the tree the same shape.

# Precompiled headers: the Qt and standard headers every file reads, and GoogleTest for the tests.
# Each one is compiled once and shared: the libraries that reach the widgets reuse tarvo_ui's, the
# other libraries tarvo_text's, the tests the test support's. A header weighs 140-200 MB, so one per
# target took gigabytes of the build machine's disk and minutes of its compile time.
option(TARVO_PCH "Precompile the shared Qt (and GoogleTest) headers" ON)
set(TARVO_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)
set(TARVO_UNITY_BATCH 8)
# ccache caches files compiled with a precompiled header only when the compiler reports the header
# in its preprocessed output; scripts/build sets the sloppiness ccache needs for it.
if(TARVO_PCH AND CCACHE_PROGRAM)
  add_compile_options(-fpch-preprocess)
endif()

function(tarvo_precompile target header)
  if(TARVO_PCH)
    target_precompile_headers(${target} PRIVATE ${TARVO_PCH_DIR}/${header})
  endif()
endfunction()

# Qt's test library defines the test's own folders on each test's command line; a precompiled
# header is used only under the macros it was made with, and no test here reads those folders.
function(tarvo_test_definitions target)
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
endfunction()

function(tarvo_reuse_precompiled target host)
  if(TARVO_PCH)
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()

# Files compiled together in batches: headers are read once per batch instead of once per file.
function(tarvo_unity target)
  if(TARVO_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TARVO_UNITY_BATCH})
    # A test fixture in a file's anonymous namespace is that file's own, also inside a batch.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# tarvo_library(<name> SOURCES ... [DEPS ...])
#   A static library of the folder, headers included as "<folder>/<file>.h" from src/.
function(tarvo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tarvo_unity(${name})
  if(name STREQUAL "tarvo_text" OR name STREQUAL "tarvo_ui")
    tarvo_precompile(${name} QtCommon.h)
  elseif("Qt6::Widgets" IN_LIST ARG_DEPS)
    tarvo_reuse_precompiled(${name} tarvo_ui)
  else()
    tarvo_reuse_precompiled(${name} tarvo_text)
  endif()
endfunction()

# tarvo_test(<name> [DATES] SOURCES ... [DEPS ...])
#   One GoogleTest executable run by CTest, offscreen, over copies of the template database.
#   DATES: it reads, writes, shows or filters dates; labelled "dates", the CI runs it a second time
#   on the shop's own clock (.ci/run).
function(tarvo_test name)
  cmake_parse_arguments(ARG "DATES" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tarvo_test_support ${ARG_DEPS})
  tarvo_unity(${name})
  tarvo_test_definitions(${name})
  tarvo_reuse_precompiled(${name} tarvo_test_support)
  add_test(NAME ${name} COMMAND ${name})
  # The time-out stops a folder that hangs, never one a busy machine slows: the longest folders
  # take 5.5 min at a load of 11 on 8 cores (ctest -j3), 17 min at a load of 25 and 29 min at a
  # load of 33 (ctest -j8 beside a busy loop on each core and another run of the suite). A hang in
  # a window ends sooner, at its watch.
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED template_db
    TIMEOUT 6000
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVO_TEMPLATE_DB=${PROJECT_BINARY_DIR}/tests/template.fdb")
  if(ARG_DATES)
    set_tests_properties(${name} PROPERTIES LABELS dates)
  endif()
endfunction()
