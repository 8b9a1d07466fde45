# Installs the build into a temporary prefix, moves the installation elsewhere,
# and runs its kestrolan-init, kestrolan and kestrolan-site there as a new user would:
#   cmake -DBUILD_DIR=build -P install_init_calculate.cmake
set(work "${BUILD_DIR}/install-test")
file(REMOVE_RECURSE "${work}")

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  ${step_options})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (status ${status}):\n${out}${err}")
  endif()
  set(step_out "${out}" PARENT_SCOPE)
  set(step_err "${err}" PARENT_SCOPE)
endfunction()

run_step("cmake --install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${work}/prefix")
# A relocated installation must find its own tables.
file(RENAME "${work}/prefix" "${work}/moved")
set(prefix "${work}/moved")

foreach(installed
    bin/kestrolan bin/kestrolan-init bin/kestrolan-site
    share/kestrolan/tables/tabl1svp.txt share/kestrolan/tables/tabl1svg.txt
    share/kestrolan/tables/tabl2_f.txt share/kestrolan/tables/tabl6.txt
    share/kestrolan/tables/tabl7.txt
    share/kestrolan/example/dan/inpdata.txt share/kestrolan/example/dan/geolch1.txt
    share/kestrolan/example/dan/geolvert.txt
    share/doc/kestrolan/README.md
    share/man/man1/kestrolan.1 share/man/man1/kestrolan-init.1
    share/man/man1/kestrolan-site.1)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
if(EXISTS "${prefix}/share/kestrolan/example/dan/report.txt")
  message(FATAL_ERROR "a report was installed with the example")
endif()

run_step("kestrolan-init" "${prefix}/bin/kestrolan-init" "${work}/site")
file(REAL_PATH "${prefix}/share/kestrolan/tables" installed_tables)
string(FIND "${step_err}" "${installed_tables}" at)
if(at LESS 0)
  message(FATAL_ERROR "kestrolan-init did not take the installed tables:\n${step_err}")
endif()

set(step_options WORKING_DIRECTORY "${work}/site")
run_step("kestrolan -c" "${prefix}/bin/kestrolan" -c)
string(FIND "${step_out}" "Calculating complete successfully. Results in dan/report.txt" done)
string(FIND "${step_out}" "Pile bearing resistance by SNiP 2.02.03-85, kN: 1287.16" snip)
if(done LESS 0 OR snip LESS 0 OR NOT EXISTS "${work}/site/dan/report.txt")
  message(FATAL_ERROR "the new working directory did not calculate:\n${step_out}")
endif()

# An example site made by the installed programs calculates at once.
set(step_options "")
run_step("kestrolan-init --site" "${prefix}/bin/kestrolan-init" --site "${work}/bridge")
run_step("kestrolan-site" "${prefix}/bin/kestrolan-site" -C "${work}/bridge")
string(FIND "${step_out}" "3 of 3 boreholes calculated." site_done)
if(site_done LESS 0)
  message(FATAL_ERROR "the example site did not calculate:\n${step_out}")
endif()

file(REMOVE_RECURSE "${work}")
