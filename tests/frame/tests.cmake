# The frame's scripted runs of the real program on the headless platform.
file(GLOB VM_FRAME_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/scripts/*.sh)
list(FILTER VM_FRAME_SCRIPTS EXCLUDE REGEX ".*/lib\\.sh$")
foreach(s ${VM_FRAME_SCRIPTS})
  get_filename_component(n ${s} NAME_WE)
  add_test(NAME frame_${n} COMMAND bash ${s} ${VM_RUN_DIR})
endforeach()
