# The resource archive and picture tests write their own GIFs with giflib (the game's
# decoder never uses it), and PNG and JPEG files with their libraries.
if(TARGET test_toolkit)
  target_link_libraries(test_toolkit PRIVATE GIF::GIF PNG::PNG JPEG::JPEG)
  target_compile_definitions(test_toolkit PRIVATE VM_EMBED_FONTS=$<BOOL:${VM_EMBED_FONTS}>)
endif()

# The toolkit's own test program, the root window capture for the SDL runs (the game's
# Xvfb test uses it too), and the scripted and Xvfb tests of the toolkit.
add_executable(vm_toolkit_demo ${CMAKE_CURRENT_LIST_DIR}/demo/demo_main.cpp)
target_link_libraries(vm_toolkit_demo PRIVATE vm_toolkit vm_warnings)
set_target_properties(vm_toolkit_demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
if(TARGET test_toolkit)
  add_dependencies(test_toolkit vm_toolkit_demo)
  target_compile_definitions(test_toolkit PRIVATE VM_DEMO="$<TARGET_FILE:vm_toolkit_demo>")
endif()

pkg_check_modules(VM_X11 IMPORTED_TARGET x11)
if(VM_X11_FOUND)
  add_executable(vm_xshot ${CMAKE_CURRENT_LIST_DIR}/xshot/xshot.cpp)
  target_link_libraries(vm_xshot PRIVATE PkgConfig::VM_X11 PNG::PNG vm_warnings)
  set_target_properties(vm_xshot PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME toolkit_sdl_xvfb
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/xvfb_test.sh $<TARGET_FILE:vm_toolkit_demo> $<TARGET_FILE:vm_xshot>)
  # SDL loads and unloads the X and GL libraries itself, and what they keep past SDL_Quit
  # shows as leaks in unnamed modules; leaks are checked by the headless runs instead.
  set_tests_properties(toolkit_sdl_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

