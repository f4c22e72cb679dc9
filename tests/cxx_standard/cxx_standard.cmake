# A host compiled with a standard older than C++20 (Debian 12's compiler
# defaults to gnu++17) stops at the public headers' first line with what to
# do, rather than deep inside one of them: through lumden/lumden.h with that
# one error alone, through a family header with it first.
#   cmake -DCXX=c++ -DINCLUDE_DIR=<include> -DWORK_DIR=<scratch> -P cxx_standard.cmake
cmake_minimum_required(VERSION 3.25)
foreach(_var CXX INCLUDE_DIR WORK_DIR)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "${_var} is not set")
  endif()
endforeach()

set(_message "LUMDEN's headers need C++20: compile the host with -std=c++20 (or a later standard)")
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# Header, standard, whether its error is the only one.
foreach(_case IN ITEMS "lumden/lumden.h|gnu++17|alone" "lumden/lumden.h|c++14|alone" "lumden/write_data.h|gnu++17|first")
  string(REPLACE "|" ";" _case "${_case}")
  list(GET _case 0 _header)
  list(GET _case 1 _standard)
  list(GET _case 2 _how)
  string(MAKE_C_IDENTIFIER "${_header}_${_standard}" _name)
  file(WRITE ${WORK_DIR}/${_name}.cpp "#include <${_header}>\n\nint main() { return 0; }\n")
  execute_process(COMMAND ${CXX} -std=${_standard} -fsyntax-only -I${INCLUDE_DIR} ${WORK_DIR}/${_name}.cpp
                  RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
  if(_result EQUAL 0)
    message(FATAL_ERROR "${_header} compiled with -std=${_standard}")
  endif()
  string(REGEX MATCHALL "error:[^\n]*" _errors "${_output}")
  list(LENGTH _errors _count)
  list(GET _errors 0 _first)
  string(FIND "${_first}" "${_message}" _at)
  if(_at EQUAL -1 OR (_how STREQUAL "alone" AND NOT _count EQUAL 1))
    message(FATAL_ERROR "${_header} with -std=${_standard} did not stop at once with the C++20 message:\n${_output}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
