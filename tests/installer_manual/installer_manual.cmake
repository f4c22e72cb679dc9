# The installer of an installed prefix, moved elsewhere after its
# installation: its manual page, share/man/man1/lumden-install.1, is what
# `man -l` shows without a warning, and its text is the moved program's
# --help, line by line in order, with PREFIX for the prefix (the help's
# defaults name the moved prefix's folders, the page no folder of either);
# --version names the API version that lumden.pc carries and the SONAME of
# the installed library.
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DLIBDIR=lib -P installer_manual.cmake
cmake_minimum_required(VERSION 3.25)
foreach(_var BUILD_DIR WORK_DIR LIBDIR)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "${_var} is not set")
  endif()
endforeach()
get_filename_component(_source_dir ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
include(${_source_dir}/cmake/RunOrFail.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(_installed ${WORK_DIR}/installed)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${_installed})
set(_prefix ${WORK_DIR}/moved)
file(RENAME ${_installed} ${_prefix})
set(_page ${_prefix}/share/man/man1/lumden-install.1)
if(NOT EXISTS ${_page})
  message(FATAL_ERROR "the prefix holds no share/man/man1/lumden-install.1")
endif()

run(${_prefix}/bin/lumden-install --help)
set(_help "${RUN_OUTPUT}")
string(FIND "${_help}" "Default: ${_prefix}/${LIBDIR}/lumden/plugins\n" _at)
if(_at EQUAL -1)
  message(FATAL_ERROR "the moved program's help does not name the prefix's plug-ins:\n${_help}")
endif()

# As a user reads it, without the formatter's warnings.
find_program(MAN man REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C MANWIDTH=80 ${MAN} --warnings -l ${_page}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _shown ERROR_VARIABLE _warnings)
if(NOT _rc EQUAL 0 OR NOT _warnings STREQUAL "")
  message(FATAL_ERROR "man -l ${_page} failed (${_rc}) or warned:\n${_warnings}")
endif()
# A path too long for the line breaks after a slash.
string(REGEX REPLACE "[ \t\n]+" " " _shown "${_shown}")
string(REPLACE "/ " "/" _shown "${_shown}")
string(FIND "${_shown}" " NAME lumden-install - " _at)
if(_at EQUAL -1)
  message(FATAL_ERROR "the manual page has no NAME of lumden-install:\n${_shown}")
endif()
string(FIND "${_shown}" "${WORK_DIR}" _at)
if(NOT _at EQUAL -1)
  message(FATAL_ERROR "the manual page names the prefix installed to or moved to:\n${_shown}")
endif()
set(_prefix_said "PREFIX below stands for the prefix the program is installed under (the program is PREFIX/bin/")
string(FIND "${_shown}" " ${_prefix_said}lumden-install)" _at)
if(_at EQUAL -1)
  message(FATAL_ERROR "the manual page does not say what PREFIX stands for:\n${_shown}")
endif()

# Each line of the help, its blanks aside and PREFIX for the prefix, in the
# page after the one before: the usage lines in SYNOPSIS, the exit status
# under its own heading.
string(REPLACE "${_prefix}/" "PREFIX/" _rest "${_help}")
set(_shown_rest "${_shown}")
while(NOT _rest STREQUAL "")
  string(FIND "${_rest}" "\n" _end)
  if(_end EQUAL -1)
    set(_line "${_rest}")
    set(_rest "")
  else()
    string(SUBSTRING "${_rest}" 0 ${_end} _line)
    math(EXPR _end "${_end} + 1")
    string(SUBSTRING "${_rest}" ${_end} -1 _rest)
  endif()
  string(REGEX REPLACE "^(usage:)? +" "" _line "${_line}")
  string(REGEX REPLACE "^Exit status: " "EXIT STATUS " _line "${_line}")
  string(REGEX REPLACE "[ \t]+" " " _line "${_line}")
  if(_line STREQUAL "")
    continue()
  endif()
  string(FIND "${_shown_rest}" "${_line}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "the manual page lacks, or shows out of order, the help's line\n${_line}\nin:\n${_shown}")
  endif()
  string(LENGTH "${_line}" _length)
  math(EXPR _at "${_at} + ${_length}")
  string(SUBSTRING "${_shown_rest}" ${_at} -1 _shown_rest)
endwhile()

# The version: lumden.pc's, and the installed library's SONAME.
file(STRINGS ${_prefix}/${LIBDIR}/pkgconfig/lumden.pc _version REGEX "^Version: ")
string(REGEX REPLACE "^Version: *" "" _version "${_version}")
find_program(OBJDUMP objdump REQUIRED)
run(${OBJDUMP} -p ${_prefix}/${LIBDIR}/liblumden.so)
string(REGEX MATCH "\n +SONAME +([^\n]+)\n" _ "${RUN_OUTPUT}")
set(_soname "${CMAKE_MATCH_1}")
run(${_prefix}/bin/lumden-install --version)
if(_version STREQUAL "" OR _soname STREQUAL ""
   OR NOT RUN_OUTPUT STREQUAL "lumden-install (LUMDEN) ${_version}\nAPI version ${_version}, library SONAME ${_soname}\n")
  message(FATAL_ERROR "lumden-install --version does not say ${_version} and ${_soname}:\n${RUN_OUTPUT}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
