# What `cmake --install` puts where (GNUInstallDirs, under the prefix):
#
#   bin/vestmark                 the program file, its archive appended
#   share/vestmark/              the nine scenarios, the ring file, the sounds, help.hlp
#   share/doc/vestmark/          copyright, and LICENSE or COPYING and NEWS when the tree
#                                has them
#   lib/debug<prefix>/<bin dir>/vestmark.debug   the debug information, in the "debug"
#                                component only (cmake --install build --component debug)
#
# The program file goes in with install(PROGRAMS), which `cmake --install --strip` does not
# strip: strip would rewrite the ELF file and drop the archive after it. Its code is
# stripped already, before it was packed (cmake/package.cmake).
#
# The desktop integration joins through two functions; each file it installs is listed for
# the test of the installed tree (tests/game/install.sh), which fails when one is missing:
#
#   vm_install_desktop_file(<file> <destination> [RENAME <name>])
#       a .desktop file, an icon, the metainfo or a document: <file> (in the source tree,
#       or made in the build tree by a target of ALL) goes into <destination> under the
#       prefix, such as ${CMAKE_INSTALL_DATADIR}/applications,
#       ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps or ${CMAKE_INSTALL_DATADIR}/metainfo.
#   vm_install_man_page(<file>)
#       a manual page such as vestmark.6, compressed (gzip -9n, as Debian wants it) into
#       ${CMAKE_INSTALL_MANDIR}/man<section>, the section taken from its extension.
if(NOT TARGET vm_program)
  return()
endif()

set(VM_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vestmark)
install(PROGRAMS ${VM_PROGRAM_FILE} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VM_DATA_OUTPUTS} ${VM_RUN_DIR}/ring ${VM_SOUND_FILES}
        DESTINATION ${VM_INSTALL_DATA_DIR})
# Where a debugger looks for the debug link of the installed program: below lib/debug,
# the program's own folder, the prefix as given to the install.
if(VM_DEBUG_FILE)
  install(FILES ${VM_DEBUG_FILE} DESTINATION lib/debug\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
          COMPONENT debug EXCLUDE_FROM_ALL)
endif()

function(vm_install_desktop_file file destination)
  cmake_parse_arguments(arg "" "RENAME" "" ${ARGN})
  get_filename_component(name ${file} NAME)
  if(arg_RENAME)
    set(name ${arg_RENAME})
  endif()
  install(FILES ${file} DESTINATION ${destination} RENAME ${name})
  set_property(GLOBAL APPEND PROPERTY VM_INSTALLED_EXTRA ${destination}/${name})
endfunction()

function(vm_install_man_page file)
  get_filename_component(name ${file} NAME)
  get_filename_component(ext ${file} LAST_EXT)
  string(SUBSTRING "${ext}" 1 1 section)
  set(gz ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${file} ${gz}
    DEPENDS ${file} VERBATIM)
  add_custom_target(vm_man_${name} ALL DEPENDS ${gz})
  install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  set_property(GLOBAL APPEND PROPERTY VM_INSTALLED_EXTRA ${CMAKE_INSTALL_MANDIR}/man${section}/${name}.gz)
endfunction()

# The licence and the news, when the tree has them; the copyright file quotes the licence.
set(VM_LICENSE_FILE "")
foreach(f LICENSE COPYING)
  if(NOT VM_LICENSE_FILE AND EXISTS ${CMAKE_SOURCE_DIR}/${f})
    set(VM_LICENSE_FILE ${CMAKE_SOURCE_DIR}/${f})
    vm_install_desktop_file(${VM_LICENSE_FILE} ${CMAKE_INSTALL_DOCDIR})
  endif()
endforeach()
if(EXISTS ${CMAKE_SOURCE_DIR}/NEWS)
  vm_install_desktop_file(${CMAKE_SOURCE_DIR}/NEWS ${CMAKE_INSTALL_DOCDIR})
endif()
set(VM_COPYRIGHT_TEXT "Vestmark ${PROJECT_VERSION}\n\nCopyright: the Vestmark developers.\n\n")
if(VM_LICENSE_FILE)
  file(READ ${VM_LICENSE_FILE} licence)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VM_LICENSE_FILE})
  string(APPEND VM_COPYRIGHT_TEXT "${licence}")
  # Debian keeps the licence texts once, for every package.
  string(APPEND VM_COPYRIGHT_TEXT "\nOn Debian systems, the complete text of the GNU General Public License version 2\n"
         "can be found in /usr/share/common-licenses/GPL-2.\n")
else()
  string(APPEND VM_COPYRIGHT_TEXT "No licence is granted yet.\n")
endif()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/doc/copyright CONTENT "${VM_COPYRIGHT_TEXT}")
vm_install_desktop_file(${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_INSTALL_DOCDIR})

# The desktop integration: the menu entry, the icon at every size the art generator
# draws, the metainfo and the manual page.
vm_install_desktop_file(${CMAKE_SOURCE_DIR}/data/desktop/vestmark.desktop
                        ${CMAKE_INSTALL_DATADIR}/applications)
vm_install_desktop_file(${CMAKE_SOURCE_DIR}/data/desktop/io.github.vestmark.Vestmark.metainfo.xml
                        ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(n ${VM_ICON_SIZES})
  vm_install_desktop_file(${VM_ICON_DIR}/${n}x${n}/apps/vestmark.png
                          ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${n}x${n}/apps)
endforeach()
vm_install_man_page(${CMAKE_SOURCE_DIR}/data/desktop/vestmark.6)

# The list of the files the functions installed, for the test of the installed tree, once
# every part of the build has had its say.
function(vm_write_install_list)
  get_property(files GLOBAL PROPERTY VM_INSTALLED_EXTRA)
  list(JOIN files "\n" text)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/install_extra.txt CONTENT "${text}\n")
endfunction()
cmake_language(DEFER CALL vm_write_install_list)

include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake OPTIONAL)
