# The rules tests read the generated ring file of the run directory.
if(TARGET test_rules AND TARGET vm_ring)
  add_dependencies(test_rules vm_ring)
endif()
