# CLI11 (Debian's libcli11-dev, header-only) as the target korvessa_cli11. Cross builds cannot put
# /usr/include on their include path (it holds the build machine's C library), so they get a copy of
# the CLI11 headers alone in the build tree.
if(TARGET korvessa_cli11)
  return()
endif()
add_library(korvessa_cli11 INTERFACE)
if(CMAKE_CROSSCOMPILING)
  set(cli11_copy ${CMAKE_BINARY_DIR}/cli11-include)
  if(NOT EXISTS /usr/include/CLI/CLI.hpp)
    message(FATAL_ERROR "CLI11 headers not found in /usr/include/CLI: run scripts/setup (package libcli11-dev)")
  endif()
  file(COPY /usr/include/CLI DESTINATION ${cli11_copy})
  target_include_directories(korvessa_cli11 SYSTEM INTERFACE ${cli11_copy})
else()
  find_package(CLI11 REQUIRED)
  target_link_libraries(korvessa_cli11 INTERFACE CLI11::CLI11)
endif()
