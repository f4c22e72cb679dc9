# The guide for host developers with the example's code in it: each line
# "<!-- listing: NAME -->" of the guide becomes a C++ block of the definition
# of NAME in the example's source, as it stands there: the comment lines
# right above it, the line that names it at the start of a line, and every
# line through the first "}" or "};" at the start of a line. The guide shows
# the example's code, never a copy that could drift from it; a name the
# source does not define stops the build.
#   cmake -DGUIDE=<guide.md> -DEXAMPLE=<source.cpp> -DOUTPUT=<guide> -P HostGuide.cmake
cmake_minimum_required(VERSION 3.25)
foreach(_var GUIDE EXAMPLE OUTPUT)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "${_var} is not set")
  endif()
endforeach()

file(READ ${GUIDE} _guide)
file(READ ${EXAMPLE} _source)
set(_source "\n${_source}")

# The definition of ANAME in the source, into AOUT. (The texts are read with
# string() alone: a list operation would split C++ at its semicolons.)
function(definition_of _name _out)
  # Its first line: not indented, neither a comment nor a directive, with the
  # name after a blank or a declarator and before a blank, "(" or "{".
  string(REGEX MATCH "\n[A-Za-z_][^\n]*[ *&]${_name}[ ({][^\n]*" _line "${_source}")
  if(NOT _line)
    message(FATAL_ERROR "${EXAMPLE} defines no ${_name} for the listing of ${GUIDE}")
  endif()
  string(FIND "${_source}" "${_line}" _start)
  # Back over the comment lines right above it.
  while(TRUE)
    string(SUBSTRING "${_source}" 0 ${_start} _before)
    string(FIND "${_before}" "\n" _previous REVERSE)
    if(_previous EQUAL -1)
      break()
    endif()
    math(EXPR _from "${_previous} + 1")
    string(SUBSTRING "${_before}" ${_from} -1 _previous_line)
    if(NOT _previous_line MATCHES "^//")
      break()
    endif()
    set(_start ${_previous})
  endwhile()
  math(EXPR _start "${_start} + 1")
  string(SUBSTRING "${_source}" ${_start} -1 _rest)
  string(REGEX MATCH "\n}[^\n]*\n" _close "${_rest}")
  if(NOT _close MATCHES "^\n};?\n$")
    message(FATAL_ERROR "${_name} of ${EXAMPLE} has no \"}\" or \"};\" at the start of a line to end it")
  endif()
  string(FIND "${_rest}" "${_close}" _end)
  string(LENGTH "${_close}" _length)
  math(EXPR _end "${_end} + ${_length}")
  string(SUBSTRING "${_rest}" 0 ${_end} _definition)
  set(${_out} "${_definition}" PARENT_SCOPE)
endfunction()

string(REGEX MATCHALL "<!-- listing: [A-Za-z_0-9]+ -->" _marks "${_guide}")
if(NOT _marks)
  message(FATAL_ERROR "${GUIDE} holds no listing")
endif()
foreach(_mark IN LISTS _marks)
  string(REGEX REPLACE "^<!-- listing: ([A-Za-z_0-9]+) -->$" "\\1" _name "${_mark}")
  definition_of(${_name} _definition)
  string(REPLACE "${_mark}" "```cpp\n${_definition}```" _guide "${_guide}")
endforeach()
file(WRITE ${OUTPUT}.new "${_guide}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
