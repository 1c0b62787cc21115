# The packages, made by CPack from the install rules (cmake/install.cmake): a Debian package from the
# native build, a zip from each Windows build. scripts/package makes both and joins the two Windows
# builds into one zip; the package checks compare what each holds with the build outputs.

set(CPACK_PACKAGE_NAME korvessa)
set(CPACK_PACKAGE_VENDOR "Ruxa Sound")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "guitar combo amplifier emulation, a VST 2.4 plug-in")
# Lines of at most 79 characters, as dpkg shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Korvessa Emulation models a guitar combo amplifier: drive, equaliser,"
  "speaker, limiter and room in one mono-in, stereo-out VST 2.4 audio effect"
  "with 45 automatable parameters and 15 factory programs."
  "The package holds the plug-in for Linux hosts (in /usr/lib/lxvst and"
  "/usr/lib/vst, where hosts look without any path set), the amplifier as a"
  "JACK client for playing live, korvessa-live, the offline renderer"
  "korvessa-render, the editor snapshot tool korvessa-snapshot and the command"
  "console zksh.")
set(CPACK_PACKAGE_CHECKSUM SHA256)

# The relations that linking cannot show, gathered from korvessa_package_depends().
function(korvessa_package_relation relation out)
  get_property(list GLOBAL PROPERTY KORVESSA_PACKAGE_${relation})
  list(REMOVE_DUPLICATES list)
  list(JOIN list ", " text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME korvessa-${PROJECT_VERSION}-windows)
  # This build alone; scripts/package names both Windows builds here to make the one zip.
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ruxa Sound <korvessa@ruxasound.example>")
  set(CPACK_DEBIAN_PACKAGE_SECTION sound)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.ruxasound.example/")
  # The run-time libraries (C library, FreeType, libsndfile, the C++ runtime of the tools, and
  # whatever a new binary links) are read from the binaries by dpkg-shlibdeps.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  korvessa_package_relation(DEPENDS CPACK_DEBIAN_PACKAGE_DEPENDS)
  korvessa_package_relation(RECOMMENDS CPACK_DEBIAN_PACKAGE_RECOMMENDS)
  korvessa_package_relation(SUGGESTS CPACK_DEBIAN_PACKAGE_SUGGESTS)

  # Debian's place for the licences: /usr/share/doc/korvessa/copyright, made from the two texts.
  file(READ ${CMAKE_SOURCE_DIR}/LICENSE own_licence)
  file(READ ${CMAKE_SOURCE_DIR}/assets/fonts/LICENSE-DejaVu font_licence)
  set(copyright ${CMAKE_BINARY_DIR}/package/copyright)
  file(WRITE ${copyright} "Korvessa Emulation\n\n${own_licence}\n\n${font_licence}")
  install(FILES ${copyright} DESTINATION ${KORVESSA_INSTALL_DOC_DIR})
endif()

# Every installed binary's build output, one per line, for the package checks.
get_property(packaged GLOBAL PROPERTY KORVESSA_PACKAGED_BINARIES)
list(JOIN packaged "\n" packaged)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/packaged-binaries.txt CONTENT "${packaged}\n")

include(CPack)

# The Debian package as a user gets it: built, unpacked into a scratch root and used from there. The
# release build only: the sanitizer builds' binaries are not what users install.
if(KORVESSA_TESTS AND TARGET korvessa AND NOT KORVESSA_SANITIZE AND NOT KORVESSA_TSAN
   AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME package.deb COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND}
    -DBUILD=${CMAKE_BINARY_DIR} -DDIR=${CMAKE_BINARY_DIR}/package/test
    -DRENDER=$<TARGET_FILE:korvessa-render> -DSNAPSHOT=$<TARGET_FILE:korvessa-snapshot>
    -P ${CMAKE_SOURCE_DIR}/tests/package/deb_install.cmake)
endif()
