# Runs test programs with HOME set to an empty folder and the XDG base folders unset, the
# way a user's shell starts them, and fails when anything appears in that folder, or when
# a program leaves its private home behind in the temporary folder.
# PROGRAMS: the programs, joined by "|"; WORK: a folder this script may empty and use.
string(REPLACE "|" ";" programs "${PROGRAMS}")
if(NOT programs OR NOT WORK)
  message(FATAL_ERROR "PROGRAMS and WORK must be given")
endif()

set(home ${WORK}/home)
set(tmp ${WORK}/tmp)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${home} ${tmp})

foreach(program ${programs})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME --unset=XDG_CACHE_HOME
            --unset=XDG_STATE_HOME HOME=${home} TMPDIR=${tmp} QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ${program}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} failed (${result}):\n${output}")
  endif()
endforeach()

file(GLOB_RECURSE written LIST_DIRECTORIES true RELATIVE ${home} ${home}/*)
if(written)
  list(JOIN written "\n  " written)
  message(FATAL_ERROR "the tests wrote into HOME:\n  ${written}")
endif()
file(GLOB left LIST_DIRECTORIES true RELATIVE ${tmp} ${tmp}/kavorin-home-*)
if(left)
  message(FATAL_ERROR "private homes left behind: ${left}")
endif()
list(LENGTH programs count)
message(STATUS "${count} test programs left HOME empty")
file(REMOVE_RECURSE ${WORK})
