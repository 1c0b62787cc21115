# Cross builds cannot run the build-time generators (artwork, factory programs, the Windows tests'
# reference), so they use a native build of the same tree for them: configured here when it does not
# exist yet (KORVESSA_NATIVE_BIN, resources.cmake), and brought up to date before anything is embedded, so that no stale artwork slips in.
if(NOT EXISTS ${KORVESSA_NATIVE_BIN}/CMakeCache.txt)
  message(STATUS "Configuring the native build in ${KORVESSA_NATIVE_BIN} for the build-time generators")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${KORVESSA_NATIVE_BIN}
                    -DCMAKE_BUILD_TYPE=RelWithDebInfo
                  RESULT_VARIABLE native_result OUTPUT_QUIET)
  if(NOT native_result EQUAL 0)
    message(FATAL_ERROR "The native build in ${KORVESSA_NATIVE_BIN} could not be configured; "
                        "run 'scripts/build native' and look at its errors first")
  endif()
endif()
set(host_targets korvessa_assets)
if(KORVESSA_TESTS)
  list(APPEND host_targets korvessa_win_reference)
endif()
# Always run: the native build itself decides what is out of date. As many jobs as the scripts allow.
set(host_jobs $ENV{KORVESSA_JOBS})
if(NOT host_jobs)
  cmake_host_system_information(RESULT host_jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()
add_custom_target(korvessa_host_tools
  COMMAND ${CMAKE_COMMAND} --build ${KORVESSA_NATIVE_BIN} --parallel ${host_jobs} --target ${host_targets}
  COMMENT "Bringing the native build's generated assets up to date"
  VERBATIM)
