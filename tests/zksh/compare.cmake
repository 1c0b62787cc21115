# Runs zksh on SCRIPT and compares standard output with SCRIPT's .out file and the exit status with
# the number in its .status file (0 when there is none). Standard error is compared with .err when
# that file exists.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(stem ${SCRIPT} NAME_WE)
execute_process(COMMAND ${EMULATOR} ${ZKSH} ${SCRIPT} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
# Windows programs end their lines with CR LF.
string(REPLACE "\r\n" "\n" out "${out}")
string(REPLACE "\r\n" "\n" err "${err}")
file(READ ${dir}/${stem}.out expected)
set(expected_status 0)
if(EXISTS ${dir}/${stem}.status)
  file(STRINGS ${dir}/${stem}.status expected_status LIMIT_COUNT 1)
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "standard output differs\n--- expected\n${expected}--- got\n${out}--- stderr\n${err}")
endif()
if(NOT status EQUAL expected_status)
  message(FATAL_ERROR "exit status ${status}, expected ${expected_status}\n${err}")
endif()
if(EXISTS ${dir}/${stem}.err)
  file(READ ${dir}/${stem}.err expected_err)
  if(NOT err STREQUAL expected_err)
    message(FATAL_ERROR "standard error differs\n--- expected\n${expected_err}--- got\n${err}")
  endif()
endif()
