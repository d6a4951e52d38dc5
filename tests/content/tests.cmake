# The content suite reads the generated pictures and sounds, so it needs them built.
target_link_libraries(test_content PRIVATE GIF::GIF)
add_dependencies(test_content vm_images vm_sounds)
target_compile_definitions(test_content PRIVATE VM_CONTENT_DIR="${VM_CONTENT_DIR}")
