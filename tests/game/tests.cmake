# The game tests read the generated ring file. Autoplay runs the program file, one test
# per scenario so that ctest plays them side by side.
if(TARGET test_game AND TARGET vm_ring)
  add_dependencies(test_game vm_ring)
endif()
foreach(f tutor1 tutor2 first small contact charge rdf test baltic nosuch)
  add_test(NAME game_autoplay_${f} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/autoplay.sh ${VM_RUN_DIR} ${f})
  # A whole campaign under the sanitizers takes minutes.
  set_tests_properties(game_autoplay_${f} PROPERTIES TIMEOUT 3000)
endforeach()

# The program file run headless on scripts: each scripts/*.sh but the helpers of lib.sh
# takes the run directory and plays its own games; VM_PNGPROBE names the pixel probe.
file(GLOB VM_GAME_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/scripts/*.sh)
list(FILTER VM_GAME_SCRIPTS EXCLUDE REGEX ".*/lib\\.sh$")
foreach(s ${VM_GAME_SCRIPTS})
  get_filename_component(n ${s} NAME_WE)
  add_test(NAME game_${n} COMMAND bash ${s} ${VM_RUN_DIR})
  set_tests_properties(game_${n} PROPERTIES ENVIRONMENT "VM_PNGPROBE=$<TARGET_FILE:vm_pngprobe>")
endforeach()

# The game's own program file in a real window under Xvfb: a click reaches the game.
if(TARGET vm_xshot)
  add_test(NAME game_sdl_xvfb
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/xvfb_game_test.sh ${VM_RUN_DIR} $<TARGET_FILE:vm_xshot>)
  # As for the toolkit's Xvfb test: what SDL's X and GL libraries keep past SDL_Quit would
  # show as leaks.
  set_tests_properties(game_sdl_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# libX11's compiled compose table kept between starts in the game's cache folder.
add_test(NAME game_compose_cache_xvfb
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/xvfb_compose_cache_test.sh ${VM_RUN_DIR})
set_tests_properties(game_compose_cache_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")

if(TARGET test_game)
  # The linked program without its archive: enough for what it answers before the game loads.
  add_dependencies(test_game vestmark_exe)
  target_compile_definitions(test_game PRIVATE VM_EXE="$<TARGET_FILE:vestmark_exe>")
endif()

# The program's own options, answered before the game starts.
add_test(NAME game_help COMMAND vestmark_exe --help)
set_tests_properties(game_help PROPERTIES
  PASS_REGULAR_EXPRESSION "--headless.*--script FILE.*--seed N.*--scale N.*--fullscreen.*--autoplay FILE.*--ai m\\|h.*--games N.*--no-sound.*--speed N.*--help.*--version")
add_test(NAME game_version COMMAND vestmark_exe --version)
set_tests_properties(game_version PROPERTIES PASS_REGULAR_EXPRESSION "^vestmark [0-9]+\\.[0-9]+\\.[0-9]+")

# The installed tree, staged with DESTDIR and stripped as a packager would.
if(TARGET vm_program)
  add_test(NAME game_install
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:respack>)
endif()

# F11 twice without a window manager, the display captured through X each time.
if(TARGET vm_xshot)
  add_test(NAME game_sdl_fullscreen
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/xvfb_fullscreen_test.sh ${VM_RUN_DIR}
            $<TARGET_FILE:vm_xshot> $<TARGET_FILE:vm_pngprobe>)
  set_tests_properties(game_sdl_fullscreen PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# The same under a window manager that frames the window.
if(TARGET vm_xshot)
  add_test(NAME game_sdl_manager
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/xvfb_manager_test.sh ${VM_RUN_DIR} $<TARGET_FILE:vm_xshot>)
  set_tests_properties(game_sdl_manager PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
