# Where each deliverable goes when installed, and what the packages declare beyond what linking shows.
# A new deliverable adds one line beside its target:
#   korvessa_install_plugin(TARGET)    the VST plug-in
#   korvessa_install_program(TARGET)   a program for users
#   korvessa_package_depends(RELATION PACKAGE...)   RELATION: DEPENDS, RECOMMENDS or SUGGESTS
#
# Linux: the plug-in into lib/lxvst with a link in lib/vst (the folders Linux hosts scan under the
# prefix), programs into bin, the documents into share/doc/korvessa. The Debian package uses the
# prefix /usr, so hosts find the plug-in in /usr/lib/lxvst without any path set.
# Windows: everything of one build into the folder named for its word size ("32-bit" or "64-bit"),
# the documents at the top, so that the zip holds both builds side by side.

include(GNUInstallDirs)

if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(KORVESSA_INSTALL_BINARY_DIR 32-bit)
  else()
    set(KORVESSA_INSTALL_BINARY_DIR 64-bit)
  endif()
  set(KORVESSA_INSTALL_DOC_DIR .)
  set(KORVESSA_TEXT_SUFFIX .txt)   # so that a double click opens them
else()
  set(KORVESSA_INSTALL_BINARY_DIR ${CMAKE_INSTALL_BINDIR})
  set(KORVESSA_INSTALL_DOC_DIR ${CMAKE_INSTALL_DOCDIR})
  set(KORVESSA_TEXT_SUFFIX "")
endif()

# Written by assets/programs on the native build; cross builds install the native build's copy.
set(KORVESSA_PROGRAM_NAMES_FILE ${KORVESSA_ASSETS_BIN}/factory-programs.txt)

# Every installed binary's build output is listed in packaged-binaries.txt (by cmake/package.cmake),
# so that the package checks can find each one in the package and compare it with what was tested.
function(korvessa_record_packaged target)
  set_property(GLOBAL APPEND PROPERTY KORVESSA_PACKAGED_BINARIES "$<TARGET_FILE:${target}>")
endfunction()

function(korvessa_install_plugin target)
  if(WIN32)
    install(TARGETS ${target} RUNTIME DESTINATION ${KORVESSA_INSTALL_BINARY_DIR}
      LIBRARY DESTINATION ${KORVESSA_INSTALL_BINARY_DIR})
  else()
    install(TARGETS ${target} LIBRARY DESTINATION lib/lxvst)
    # One file, two folders: some hosts scan only lib/vst.
    set(name "$<TARGET_FILE_NAME:${target}>")
    install(CODE "
      set(vst_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/vst\")
      file(MAKE_DIRECTORY \"\${vst_dir}\")
      message(STATUS \"Installing: \${vst_dir}/${name} -> ../lxvst/${name}\")
      file(CREATE_LINK \"../lxvst/${name}\" \"\${vst_dir}/${name}\" SYMBOLIC)")
  endif()
  korvessa_record_packaged(${target})
endfunction()

function(korvessa_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${KORVESSA_INSTALL_BINARY_DIR})
  korvessa_record_packaged(${target})
endfunction()

function(korvessa_package_depends relation)
  if(NOT relation MATCHES "^(DEPENDS|RECOMMENDS|SUGGESTS)$")
    message(FATAL_ERROR "korvessa_package_depends: relation '${relation}' is not DEPENDS, RECOMMENDS or SUGGESTS")
  endif()
  set_property(GLOBAL APPEND PROPERTY KORVESSA_PACKAGE_${relation} ${ARGN})
endfunction()

# The documents every package carries: what it is, its licence, the fonts' licence, the programs.
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${KORVESSA_INSTALL_DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${KORVESSA_INSTALL_DOC_DIR}
  RENAME LICENSE${KORVESSA_TEXT_SUFFIX})
install(FILES ${CMAKE_SOURCE_DIR}/assets/fonts/LICENSE-DejaVu DESTINATION ${KORVESSA_INSTALL_DOC_DIR}
  RENAME LICENSE-DejaVu${KORVESSA_TEXT_SUFFIX})
install(FILES ${KORVESSA_PROGRAM_NAMES_FILE} DESTINATION ${KORVESSA_INSTALL_DOC_DIR})
