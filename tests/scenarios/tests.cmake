# The shipped .map files must be what their sources in tools/mapgen/scenarios give.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_FOUND)
  add_test(NAME scenarios_sources
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/mapgen/mapgen.py --check --quiet)
endif()
add_test(NAME scenarios_start_all COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/start_all.sh ${VM_RUN_DIR})
add_test(NAME scenarios_tutorials COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tutorials.sh ${VM_RUN_DIR})
