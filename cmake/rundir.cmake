# The run directory: the hand-made content of data/ is copied next to the program file.
# Generators write their own outputs (ring, sounds) into VM_RUN_DIR themselves.
file(GLOB VM_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.map ${CMAKE_SOURCE_DIR}/data/*.hlp)
set(VM_DATA_OUTPUTS)
foreach(f ${VM_DATA_FILES})
  get_filename_component(n ${f} NAME)
  add_custom_command(OUTPUT ${VM_RUN_DIR}/${n}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${VM_RUN_DIR}/${n}
    DEPENDS ${f} VERBATIM)
  list(APPEND VM_DATA_OUTPUTS ${VM_RUN_DIR}/${n})
endforeach()
add_custom_target(vm_rundata ALL DEPENDS ${VM_DATA_OUTPUTS})
