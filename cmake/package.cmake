# The program file: the linked executable with the resource archive appended (the
# executable first under its own name, then the pictures, icons, cursors and fonts),
# written to build/vestmark and copied to build/run/vestmark. Nothing may strip the
# result: stripping rewrites the ELF file and drops the archive after it. So the code is
# stripped before it is packed, and its debug information kept aside in vestmark.debug,
# which the packed code names (.gnu_debuglink) for a debugger to find.
if(NOT TARGET respack OR NOT TARGET vestmark_exe)
  return()
endif()

# The sanitizers' reports read the symbols from the program itself.
if(VM_SANITIZE OR VM_FUZZ)
  set(vm_split_default OFF)
else()
  set(vm_split_default ON)
endif()
option(VM_SPLIT_DEBUG "Pack the program's code stripped, its debug information in vestmark.debug" ${vm_split_default})
if(VM_SPLIT_DEBUG AND NOT CMAKE_OBJCOPY)
  message(WARNING "objcopy is missing (install binutils): the program file keeps its debug information")
  set(VM_SPLIT_DEBUG OFF)
endif()

set(VM_PROGRAM_FILE ${CMAKE_BINARY_DIR}/vestmark)
set(VM_PACK_LIST ${CMAKE_BINARY_DIR}/package_members.txt)
set(VM_PACK_LINES "")
set(VM_PACK_DEPENDS "")
set(VM_PACK_EXPECT "")
set(VM_STRIP_COMMANDS "")
if(VM_SPLIT_DEBUG)
  # The executable as packed, and its debug information: beside the program file, and in
  # the run directory's .debug folder, where a debugger looks for the program run there.
  set(VM_PACKED_EXE ${CMAKE_BINARY_DIR}/strip/vestmark)
  set(VM_DEBUG_FILE ${CMAKE_BINARY_DIR}/vestmark.debug)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/strip ${VM_RUN_DIR}/.debug)
  set(VM_STRIP_COMMANDS
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:vestmark_exe> ${VM_DEBUG_FILE}
    COMMAND ${CMAKE_OBJCOPY} --strip-all --remove-section=.comment --remove-section=.note
            --add-gnu-debuglink=${VM_DEBUG_FILE} $<TARGET_FILE:vestmark_exe> ${VM_PACKED_EXE}
    COMMAND ${CMAKE_COMMAND} -E copy ${VM_DEBUG_FILE} ${VM_RUN_DIR}/.debug/vestmark.debug)
  set(VM_BYPRODUCTS ${VM_PACKED_EXE} ${VM_RUN_DIR}/.debug/vestmark.debug)
else()
  set(VM_PACKED_EXE $<TARGET_FILE:vestmark_exe>)
  set(VM_DEBUG_FILE "")
  set(VM_BYPRODUCTS "")
endif()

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

# The toolkit's own fonts, so the game looks the same on every machine: the files
# fontconfig lists for each family and cut (weight 200 is bold, 80 regular). Without
# them (VM_EMBED_FONTS off) the toolkit asks fontconfig for the same faces at run time.
# Then the pixel sizes the game draws each at (the game's font_sizes and txt_font_sizes,
# the toolkit's menus, controls and title bars, its default font): the table of glyph
# covers holds them drawn (see src/toolkit/covers.h). A size left out here is drawn by
# the font library when the game first asks for it.
set(VM_FONT_MEMBERS
  "fonts/ARIAL|Liberation Sans:weight=80:slant=0|16"
  "fonts/ARIAL-bold|Liberation Sans:weight=200:slant=0|8,12,14,16,18,20,22,24,28,32,48,72"
  "fonts/SERIF|Liberation Serif:weight=80:slant=0|"
  "fonts/SERIF-bold|Liberation Serif:weight=200:slant=0|8,12,14,16,18,20,22,24,28,32,48,72"
  "fonts/unifont|Unifont:weight=80:slant=0|16")
set(VM_COVER_FACES "")
set(VM_COVER_DEPENDS "")
if(VM_EMBED_FONTS)
  find_program(VM_FC_LIST fc-list)
  if(NOT VM_FC_LIST)
    message(WARNING "fc-list is missing (run scripts/setup.sh): the program file carries no fonts")
    set(VM_FONT_MEMBERS "")
  endif()
  foreach(pair ${VM_FONT_MEMBERS})
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 pattern)
    list(GET pair 2 sizes)
    execute_process(COMMAND ${VM_FC_LIST} -f "%{file}\n" "${pattern}"
      OUTPUT_VARIABLE files ERROR_QUIET)
    # The first TrueType or OpenType file in name order, the same on every run.
    string(REGEX MATCHALL "[^\n]+\\.(ttf|otf)" files "${files}")
    list(SORT files)
    list(LENGTH files n)
    if(n EQUAL 0)
      message(WARNING "fontconfig has no font for ${pattern} (run scripts/setup.sh): ${name} is left out of the program file")
      continue()
    endif()
    list(GET files 0 file)
    get_filename_component(ext ${file} LAST_EXT)
    string(APPEND VM_PACK_LINES "${name}${ext}=${file}\n")
    list(APPEND VM_PACK_DEPENDS ${file})
    list(APPEND VM_PACK_EXPECT ${name}${ext})
    if(NOT sizes STREQUAL "")
      list(APPEND VM_COVER_FACES "${name}${ext}=${file}:${sizes}")
      list(APPEND VM_COVER_DEPENDS ${file})
    endif()
  endforeach()
endif()

# The glyphs of those faces and sizes, drawn by the font library now rather than by every
# run of the game.
if(VM_COVER_FACES AND TARGET glyphgen)
  set(VM_COVERS_FILE ${VM_CONTENT_DIR}/glyphs.cov)
  add_custom_command(OUTPUT ${VM_COVERS_FILE}
    COMMAND glyphgen ${VM_COVERS_FILE} ${VM_COVER_FACES}
    DEPENDS glyphgen ${VM_COVER_DEPENDS}
    COMMENT "Drawing the glyph covers of the program file's fonts"
    VERBATIM)
  string(APPEND VM_PACK_LINES "fonts/glyphs=${VM_COVERS_FILE}\n")
  list(APPEND VM_PACK_DEPENDS ${VM_COVERS_FILE})
  list(APPEND VM_PACK_EXPECT fonts/glyphs)
endif()

file(GENERATE OUTPUT ${VM_PACK_LIST} CONTENT "${VM_PACK_LINES}")

add_custom_command(OUTPUT ${VM_PROGRAM_FILE} ${VM_RUN_DIR}/vestmark
  ${VM_STRIP_COMMANDS}
  COMMAND respack build ${VM_PROGRAM_FILE} vestmark=${VM_PACKED_EXE} @${VM_PACK_LIST}
  COMMAND respack check ${VM_PROGRAM_FILE} ${VM_PACK_EXPECT}
  COMMAND ${CMAKE_COMMAND} -E copy ${VM_PROGRAM_FILE} ${VM_RUN_DIR}/vestmark
  BYPRODUCTS ${VM_DEBUG_FILE} ${VM_BYPRODUCTS}
  DEPENDS vestmark_exe respack ${VM_PACK_LIST} ${VM_PACK_DEPENDS}
  COMMENT "Packing the program file vestmark"
  VERBATIM)
add_custom_target(vm_program ALL DEPENDS ${VM_PROGRAM_FILE} ${VM_RUN_DIR}/vestmark)
if(TARGET vm_images)
  add_dependencies(vm_program vm_images)
endif()
