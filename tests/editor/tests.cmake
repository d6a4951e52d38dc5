# The editor through the real program, headless on scripts.
add_test(NAME editor_scripts COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_script.sh ${VM_RUN_DIR})
