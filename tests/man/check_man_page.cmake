# Formats one manual page with groff and fails on any warning:
#   cmake -DPAGE=file.1 -P check_man_page.cmake
find_program(GROFF groff)
if(NOT GROFF)
  message("groff is not installed: ${PAGE} is not checked")
  return()
endif()
execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${PAGE}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "groff -man -Tutf8 -ww -z ${PAGE} (status ${status}):\n${out}${err}")
endif()
