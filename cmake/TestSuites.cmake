# One CTest case per test suite instead of one per test: the sanitised test program takes about
# a third of a second to start, which for short tests costs more than the tests themselves.
#
# game_test_suites(TARGET [NO_LEAK_CHECK suite...] [FIRST suite...]) lists the suites after every
# build of TARGET (cmake/ListTestSuites.cmake) and adds a case per suite that runs
# `TARGET --gtest_filter=Suite.*`. The suites named after NO_LEAK_CHECK run with the leak checker
# off; those named after FIRST (the longest) start before the others, so that a parallel run does
# not end on one of them alone.
function(game_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "NO_LEAK_CHECK;FIRST")
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${base}.cmake"
    COMMAND "${CMAKE_COMMAND}" -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "NO_LEAK_CHECK=${ARG_NO_LEAK_CHECK}" -D "FIRST=${ARG_FIRST}" -D "CTEST_FILE=${base}.cmake"
      -P "${CMAKE_SOURCE_DIR}/cmake/ListTestSuites.cmake"
    VERBATIM)
  file(WRITE "${base}_include.cmake"
    "if(EXISTS \"${base}.cmake\")\n"
    "  include(\"${base}.cmake\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
