# The program file: the linked executable with the resource archive appended (the
# executable first under its own name, then the pictures, icons, cursors and fonts),
# written to build/vestmark and copied to build/run/vestmark. Nothing may strip the
# result: stripping rewrites the ELF file and drops the archive after it.
if(NOT TARGET respack OR NOT TARGET vestmark_exe)
  return()
endif()

set(VM_PROGRAM_FILE ${CMAKE_BINARY_DIR}/vestmark)
set(VM_PACK_LIST ${CMAKE_BINARY_DIR}/package_members.txt)
set(VM_PACK_LINES "")
set(VM_PACK_DEPENDS "")
set(VM_PACK_EXPECT "")

# The pictures, icons and cursors of the art generator, in its order.
if(TARGET vm_images AND VM_IMAGE_MEMBERS)
  list(LENGTH VM_IMAGE_MEMBERS n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    list(GET VM_IMAGE_MEMBERS ${i} name)
    list(GET VM_IMAGE_FILES ${i} file)
    string(APPEND VM_PACK_LINES "${name}=${file}\n")
    list(APPEND VM_PACK_DEPENDS ${file})
    list(APPEND VM_PACK_EXPECT ${name})
  endforeach()
else()
  # Without the generator, pack whatever pictures are at hand.
  file(GLOB found RELATIVE ${VM_CONTENT_DIR}/img ${VM_CONTENT_DIR}/img/*.gif ${VM_CONTENT_DIR}/img/cursors.txt)
  foreach(name ${found})
    string(APPEND VM_PACK_LINES "${name}=${VM_CONTENT_DIR}/img/${name}\n")
    list(APPEND VM_PACK_DEPENDS ${VM_CONTENT_DIR}/img/${name})
  endforeach()
endif()

# The toolkit's own fonts, so the game looks the same on every machine.
set(VM_FONT_MEMBERS
  "fonts/ARIAL.ttf=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
  "fonts/ARIAL-bold.ttf=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
  "fonts/SERIF.ttf=/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"
  "fonts/SERIF-bold.ttf=/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf"
  "fonts/unifont.otf=/usr/share/fonts/opentype/unifont/unifont.otf")
foreach(pair ${VM_FONT_MEMBERS})
  string(FIND "${pair}" "=" eq)
  string(SUBSTRING "${pair}" 0 ${eq} name)
  math(EXPR from "${eq} + 1")
  string(SUBSTRING "${pair}" ${from} -1 file)
  if(EXISTS ${file})
    string(APPEND VM_PACK_LINES "${pair}\n")
    list(APPEND VM_PACK_DEPENDS ${file})
    list(APPEND VM_PACK_EXPECT ${name})
  else()
    message(WARNING "Font ${file} is missing (run scripts/setup.sh): ${name} is left out of the program file")
  endif()
endforeach()

file(GENERATE OUTPUT ${VM_PACK_LIST} CONTENT "${VM_PACK_LINES}")

add_custom_command(OUTPUT ${VM_PROGRAM_FILE} ${VM_RUN_DIR}/vestmark
  COMMAND respack build ${VM_PROGRAM_FILE} $<TARGET_FILE:vestmark_exe> @${VM_PACK_LIST}
  COMMAND respack check ${VM_PROGRAM_FILE} ${VM_PACK_EXPECT}
  COMMAND ${CMAKE_COMMAND} -E copy ${VM_PROGRAM_FILE} ${VM_RUN_DIR}/vestmark
  DEPENDS vestmark_exe respack ${VM_PACK_LIST} ${VM_PACK_DEPENDS}
  COMMENT "Packing the program file vestmark"
  VERBATIM)
add_custom_target(vm_program ALL DEPENDS ${VM_PROGRAM_FILE} ${VM_RUN_DIR}/vestmark)
if(TARGET vm_images)
  add_dependencies(vm_program vm_images)
endif()
