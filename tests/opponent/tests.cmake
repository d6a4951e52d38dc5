# The opponent tests read the generated ring file; autoplay runs the program file.
if(TARGET test_opponent AND TARGET vm_ring)
  add_dependencies(test_opponent vm_ring)
endif()
add_test(NAME opponent_autoplay COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/autoplay.sh ${VM_RUN_DIR})
