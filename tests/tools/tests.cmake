# What the build-time generators make: the pictures and sounds (read here, so they must be
# built first), the program file the packer assembles, the packer itself, and the shipped
# scenario files against their sources.
if(TARGET test_tools)
  target_link_libraries(test_tools PRIVATE GIF::GIF)
  add_dependencies(test_tools vm_images vm_sounds)
  target_compile_definitions(test_tools PRIVATE VM_CONTENT_DIR="${VM_CONTENT_DIR}")
  if(TARGET vm_images)
    target_compile_definitions(test_tools PRIVATE VM_HAVE_IMAGES=1)
  endif()
endif()
if(TARGET respack)
  add_test(NAME tools_respack
    COMMAND ${CMAKE_COMMAND} -DRESPACK=$<TARGET_FILE:respack> -DWORK=${CMAKE_BINARY_DIR}/respack_check
            -P ${CMAKE_CURRENT_LIST_DIR}/respack_check.cmake)
endif()
# The shipped .map files must be what their sources in tools/mapgen/scenarios give.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_FOUND)
  add_test(NAME tools_scenario_sources
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/mapgen/mapgen.py --check --quiet)
endif()
# The program started from program files with one member missing or damaged at a time.
if(TARGET respack)
  add_test(NAME tools_damaged_program
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/damaged_program.sh $<TARGET_FILE:respack> ${VM_RUN_DIR})
endif()
