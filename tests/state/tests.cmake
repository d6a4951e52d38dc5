# The ring file test reads the generated ring file of the run directory.
if(TARGET test_state AND TARGET vm_ring)
  add_dependencies(test_state vm_ring)
endif()
