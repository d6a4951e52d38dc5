# What the build-time generators make: the pictures and sounds (read here, so they must be
# built first), the program file the packer assembles, the packer itself, and the shipped
# scenario files against their sources.
if(TARGET test_tools)
  target_link_libraries(test_tools PRIVATE GIF::GIF PNG::PNG)
  add_dependencies(test_tools vm_images vm_sounds)
  target_compile_definitions(test_tools PRIVATE VM_CONTENT_DIR="${VM_CONTENT_DIR}")
  if(TARGET vm_images)
    target_compile_definitions(test_tools PRIVATE VM_HAVE_IMAGES=1)
  endif()
  # The program file, and what the font test repacks it from and runs it in.
  if(TARGET vm_program)
    add_dependencies(test_tools vm_program vm_rundata vm_ring)
    target_compile_definitions(test_tools PRIVATE "VM_PACKED_EXE=\"${VM_PACKED_EXE}\""
                               "VM_PACK_LIST=\"${VM_PACK_LIST}\""
                               "VM_RESPACK=\"$<TARGET_FILE:respack>\""
                               VM_EMBED_FONTS=$<BOOL:${VM_EMBED_FONTS}>)
  endif()
endif()
# The code in the program file is stripped and its debug information kept aside.
if(VM_SPLIT_DEBUG)
  add_test(NAME tools_split_debug
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/split_debug.sh ${VM_PROGRAM_FILE} ${VM_DEBUG_FILE}
            $<TARGET_FILE:vestmark_exe>)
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
# The desktop install's files (data/desktop) pass the validators distributions run, when
# they are installed, and name the version of project().
set(VM_DESKTOP ${CMAKE_SOURCE_DIR}/data/desktop)
set(VM_DESKTOP_CHECK bash ${CMAKE_CURRENT_LIST_DIR}/desktop_check.sh)
set(VM_METAINFO ${VM_DESKTOP}/io.github.vestmark.Vestmark.metainfo.xml)
add_test(NAME tools_desktop_entry COMMAND ${VM_DESKTOP_CHECK} desktop ${VM_DESKTOP}/vestmark.desktop)
add_test(NAME tools_metainfo
  COMMAND ${VM_DESKTOP_CHECK} appstream ${VM_METAINFO} ${VM_DESKTOP}/vestmark.desktop ${VM_ICON_DIR})
add_test(NAME tools_man_page COMMAND ${VM_DESKTOP_CHECK} man ${VM_DESKTOP}/vestmark.6)
set_tests_properties(tools_desktop_entry tools_metainfo tools_man_page PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME tools_screenshots COMMAND ${VM_DESKTOP_CHECK} screenshots ${VM_METAINFO} ${VM_DESKTOP}/screenshots)
add_test(NAME tools_version_everywhere
  COMMAND ${VM_DESKTOP_CHECK} version ${PROJECT_VERSION} ${CMAKE_SOURCE_DIR}/NEWS ${VM_METAINFO} ${VM_DESKTOP}/vestmark.6)
# The program started from program files with one member missing or damaged at a time.
if(TARGET respack)
  add_test(NAME tools_damaged_program
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/damaged_program.sh $<TARGET_FILE:respack> ${VM_RUN_DIR})
endif()
# The balance report on two scenarios, one seed: a row for each pairing and the summaries.
if(TARGET vm_program)
  add_test(NAME tools_balance
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/balance.sh ${CMAKE_SOURCE_DIR}/tools/balance/balance.py ${VM_RUN_DIR})
endif()
