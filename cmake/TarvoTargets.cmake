# Helpers that give every library and test of the tree the same shape.

# tarvo_library(<name> SOURCES ... [DEPS ...])
#   A static library of the folder, headers included as "<folder>/<file>.h" from src/.
function(tarvo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(TARVO_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# tarvo_test(<name> SOURCES ... [DEPS ...])
#   One GoogleTest executable run by CTest, offscreen, over copies of the template database.
function(tarvo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tarvo_test_support ${ARG_DEPS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED template_db
    TIMEOUT 900
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVO_TEMPLATE_DB=${PROJECT_BINARY_DIR}/tests/template.fdb")
endfunction()
