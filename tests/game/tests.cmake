# The game tests read the generated ring file. Autoplay runs the program file, one test
# per scenario so that ctest plays them side by side.
if(TARGET test_game AND TARGET vm_ring)
  add_dependencies(test_game vm_ring)
endif()
foreach(f tutor1 tutor2 first small contact charge rdf test baltic nosuch)
  add_test(NAME game_autoplay_${f} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/scripts/autoplay.sh ${VM_RUN_DIR} ${f})
  # A whole campaign under the sanitizers takes minutes.
  set_tests_properties(game_autoplay_${f} PROPERTIES TIMEOUT 3000)
endforeach()
