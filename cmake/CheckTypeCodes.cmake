# Fails when a type code is spelt as a number outside the tables that name
# the codes: every code has its name in lumden/type_codes.h (the shared sets
# of codes there and in foundation/objects/type_code_sets.h), and code uses
# the name.
#   cmake -DSOURCE_ROOT=<folder holding the layer folders> [-DPUBLIC_ROOT=<include/>] -P CheckTypeCodes.cmake
#
# What it refuses, in every .h and .cpp below SOURCE_ROOT (and every .h below
# PUBLIC_ROOT), the tables excepted:
# - a comparison (==, !=, <, <=, >, >=) of a type-code operand with an
#   integer literal, "ATD == 122", "iTD >= 50", and an equality (==, !=) of an
#   integer literal with a type-code operand, "50 != pValue->TD";
# - "case N:" with an integer literal N in a switch whose controlling
#   expression is a type-code operand: "switch (Attribute.Get_TD()) { case 6:".
# A type-code operand is an identifier named TD, or whose name starts with
# TD_, iTD or ATD (iTD, ATD, TD_Object, ATD_Attribute), or ends with _TD
# (iDelete_TD), reached directly or through "." or "->"; or a call of a
# function whose name ends with _TD (Get_TD(), Get_Attribute_TD(AID)) with
# arguments that hold no parentheses. An integer literal is an optional minus
# and decimal digits, not part of a longer token (5.0, 0x32 and iTD_50 are not
# literals).
# Text in string and character literals and in comments is not read. A
# switch is followed by counting the braces from its line on; its controlling
# expression is read on the switch's line.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "SOURCE_ROOT is not set")
endif()

# The tables where codes are named (relative to their root).
set(_tables "foundation/objects/type_code_sets.h" "lumden/type_codes.h")

set(_id "A-Za-z0-9_")
set(_operand "(TD|TD_[${_id}]*|iTD[${_id}]*|ATD[${_id}]*|[${_id}]*_TD)(\\([^()]*\\))?")
set(_literal "-?[0-9]+")
set(_comparison "(==|!=|<=|>=|<|>)")
# An operand then a literal, or a literal then an operand (equality only
# that way round: "std::array<int, 4> ATD_Set" is no comparison).
set(_operand_first "(^|[^${_id}])${_operand}[ \t]*${_comparison}[ \t]*${_literal}([^${_id}.]|$)")
set(_literal_first "(^|[^${_id}.])${_literal}[ \t]*(==|!=)[ \t]*([${_id}]+(\\.|->))*${_operand}([^${_id}]|$)")
set(_whole_operand "^[ \t]*([${_id}]+(\\.|->))*${_operand}[ \t]*$")
set(_case "(^|[^${_id}])case[ \t]+${_literal}[ \t]*:($|[^:])")

set(_faults "")

# The code of the line _line in _code: string and character literals emptied,
# comments and what a raw string or block comment opened on an earlier line
# holds left out. _state carries an open block comment ("comment") or raw
# string (its closing text) from line to line.
macro(code_of_line)
  set(_code "${_line}")
  if(_state STREQUAL "comment")
    string(FIND "${_code}" "*/" _at)
    if(_at EQUAL -1)
      set(_code "")
    else()
      math(EXPR _at "${_at} + 2")
      string(SUBSTRING "${_code}" ${_at} -1 _code)
      set(_state "")
    endif()
  elseif(NOT _state STREQUAL "")
    string(FIND "${_code}" "${_state}" _at)
    if(_at EQUAL -1)
      set(_code "")
    else()
      string(LENGTH "${_state}" _length)
      math(EXPR _at "${_at} + ${_length}")
      string(SUBSTRING "${_code}" ${_at} -1 _code)
      set(_state "")
    endif()
  endif()
  # Raw strings closed on their line, then those left open.
  string(REGEX REPLACE "R\"([^ ()\\\\\"]*)\\(([^)]|\\)[^\"])*\\)[^ ()\\\\\"]*\"" "\"\"" _code "${_code}")
  if(_code MATCHES "R\"([^ ()\\\\\"]*)\\(")
    set(_state ")${CMAKE_MATCH_1}\"")
    string(FIND "${_code}" "R\"${CMAKE_MATCH_1}(" _at)
    string(SUBSTRING "${_code}" 0 ${_at} _code)
  endif()
  string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" _code "${_code}")
  string(REGEX REPLACE "'([^'\\\\]|\\\\.)*'" "''" _code "${_code}")
  string(REGEX REPLACE "/\\*([^*]|\\*[^/])*\\*/" " " _code "${_code}")
  string(REGEX REPLACE "//.*$" "" _code "${_code}")
  string(FIND "${_code}" "/*" _at)
  if(NOT _at EQUAL -1)
    string(SUBSTRING "${_code}" 0 ${_at} _code)
    set(_state "comment")
  endif()
endmacro()

function(check_file AFile AWhere)
  file(READ ${AFile} _text)
  # Most files hold neither a literal case nor a comparison with a literal:
  # only those that may are read line by line.
  if(NOT _text MATCHES "${_case}" AND NOT _text MATCHES "${_operand_first}" AND NOT _text MATCHES "${_literal_first}")
    return()
  endif()
  # One list item per line; list separators, escapes and brackets of the text
  # are set aside (a backslash is put back in each line).
  string(REPLACE "\\" "<backslash>" _text "${_text}")
  string(REPLACE ";" "<semicolon>" _text "${_text}")
  string(REPLACE "[" "<open>" _text "${_text}")
  string(REPLACE "]" "<close>" _text "${_text}")
  string(REPLACE "\n" ";" _lines "${_text}")
  set(_state "")
  set(_depth 0)
  # The enclosing switches, innermost last: "<1 when on a type code>:<depth outside it>:<opened>".
  set(_switches "")
  set(_number 0)
  set(_found "")
  foreach(_line IN LISTS _lines)
    math(EXPR _number "${_number} + 1")
    string(REPLACE "<backslash>" "\\" _line "${_line}")
    code_of_line()
    if(_code MATCHES "${_operand_first}" OR _code MATCHES "${_literal_first}")
      list(APPEND _found "${AWhere}:${_number}: a type code compared with a number")
    endif()
    if(_code MATCHES "(^|[^${_id}])switch[ \t]*\\((.*)\\)")
      set(_on_code 0)
      if(CMAKE_MATCH_2 MATCHES "${_whole_operand}")
        set(_on_code 1)
      endif()
      list(APPEND _switches "${_on_code}:${_depth}:0")
    endif()
    if(_code MATCHES "${_case}" AND _switches)
      list(GET _switches -1 _switch)
      if(_switch MATCHES "^1:")
        list(APPEND _found "${AWhere}:${_number}: a type code as a number in a case label")
      endif()
    endif()
    string(REGEX MATCHALL "[{]" _opening "${_code}")
    string(REGEX MATCHALL "[}]" _closing "${_code}")
    list(LENGTH _opening _opened)
    list(LENGTH _closing _closed)
    math(EXPR _depth "${_depth} + ${_opened} - ${_closed}")
    # A switch ends when the depth comes back to where it was, once its body opened.
    set(_open_switches "")
    foreach(_switch IN LISTS _switches)
      string(REPLACE ":" ";" _parts "${_switch}")
      list(GET _parts 0 _on_code)
      list(GET _parts 1 _outside)
      list(GET _parts 2 _body)
      if(_depth GREATER _outside)
        list(APPEND _open_switches "${_on_code}:${_outside}:1")
      elseif(_body EQUAL 0)
        list(APPEND _open_switches "${_switch}")
      endif()
    endforeach()
    set(_switches ${_open_switches})
  endforeach()
  set(_faults ${_faults} ${_found} PARENT_SCOPE)
endfunction()

# Each .h and .cpp of the source tree, each .h of the public tree.
set(_trees "${SOURCE_ROOT}|*.h|*.cpp")
if(PUBLIC_ROOT)
  list(APPEND _trees "${PUBLIC_ROOT}|*.h")
endif()
foreach(_tree IN LISTS _trees)
  string(REPLACE "|" ";" _tree "${_tree}")
  list(POP_FRONT _tree _root)
  list(TRANSFORM _tree PREPEND "${_root}/")
  file(GLOB_RECURSE _files ${_tree})
  foreach(_file IN LISTS _files)
    file(RELATIVE_PATH _where ${_root} ${_file})
    if(NOT _where IN_LIST _tables)
      check_file(${_file} ${_where})
    endif()
  endforeach()
endforeach()

if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Type codes spelt as numbers (name them from lumden/type_codes.h):\n  ${_text}")
endif()
