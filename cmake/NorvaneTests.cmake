# NorvaneTests.cmake - norvane_add_test(), the form of one test program of tests/.
#
# norvane_add_test(NAME SOURCES file... [LIBS target...] [DEFINITIONS def...] [DEPENDS target...]
#                  [ENVIRONMENT var=value...] [CALC] [MODELS])
# builds the GoogleTest program NAME from SOURCES, linked with LIBS and gtest_main, and lets CTest
# discover its tests (each case its own test, run with ENVIRONMENT). CALC gives it the path of
# norvane-calc as NORVANE_CALC and builds the program first; MODELS gives it the shipped models'
# directory as NORVANE_MODELS_DIR. DEPENDS names other targets to build first.
function(norvane_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "CALC;MODELS" ""
    "SOURCES;LIBS;DEFINITIONS;DEPENDS;ENVIRONMENT")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "norvane_add_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest_main)
  set(definitions ${arg_DEFINITIONS})
  if(arg_CALC)
    list(APPEND definitions NORVANE_CALC="$<TARGET_FILE:norvane-calc>")
    list(APPEND arg_DEPENDS norvane-calc)
  endif()
  if(arg_MODELS)
    list(APPEND definitions NORVANE_MODELS_DIR="${PROJECT_SOURCE_DIR}/models")
  endif()
  if(definitions)
    target_compile_definitions(${name} PRIVATE ${definitions})
  endif()
  if(arg_DEPENDS)
    add_dependencies(${name} ${arg_DEPENDS})
  endif()
  if(arg_ENVIRONMENT)
    gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name})
  endif()
endfunction()
