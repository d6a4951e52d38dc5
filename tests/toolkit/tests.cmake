# The toolkit's own test program, the root window capture for the SDL run, and the
# scripted and Xvfb tests that use them.
add_executable(vm_toolkit_demo ${CMAKE_CURRENT_LIST_DIR}/demo/demo_main.cpp)
target_link_libraries(vm_toolkit_demo PRIVATE vm_toolkit vm_warnings)
set_target_properties(vm_toolkit_demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
if(TARGET test_toolkit)
  add_dependencies(test_toolkit vm_toolkit_demo)
  target_compile_definitions(test_toolkit PRIVATE VM_DEMO="$<TARGET_FILE:vm_toolkit_demo>")
endif()
