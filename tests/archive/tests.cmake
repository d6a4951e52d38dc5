# The archive tests write their own GIFs with giflib (the game's decoder never uses it),
# and check the program file when the pictures are part of the build.
if(TARGET test_archive)
  target_link_libraries(test_archive PRIVATE GIF::GIF PNG::PNG JPEG::JPEG)
  if(TARGET vm_images)
    target_compile_definitions(test_archive PRIVATE VM_HAVE_IMAGES=1)
  endif()
endif()
if(TARGET respack)
  add_test(NAME archive_respack
    COMMAND ${CMAKE_COMMAND} -DRESPACK=$<TARGET_FILE:respack> -DWORK=${CMAKE_BINARY_DIR}/respack_check
            -P ${CMAKE_CURRENT_LIST_DIR}/respack_check.cmake)
endif()
