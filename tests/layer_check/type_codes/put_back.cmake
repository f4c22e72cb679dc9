# A literal code put back into a file of the tree is refused: the cleaning
# step of Write_Data, copied as it is, passes the check; with its table case
# and its single-value test spelt as numbers again, the check names both lines.
#   cmake -DSOURCE_ROOT=<src/> -DWORK_DIR=<folder> -DCHECK=<CheckTypeCodes.cmake> -P put_back.cmake
set(_file data/writing/write_data_cleaning.cpp)
file(REMOVE_RECURSE ${WORK_DIR})
file(READ ${SOURCE_ROOT}/${_file} _text)

function(run_check AText AResult AOutput)
  file(WRITE ${WORK_DIR}/${_file} "${AText}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${WORK_DIR} -P ${CHECK}
                  RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
  set(${AResult} ${_result} PARENT_SCOPE)
  set(${AOutput} "${_output}" PARENT_SCOPE)
endfunction()

run_check("${_text}" _result _output)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "The file as it is was refused:\n${_output}")
endif()

# The number each name stands for, where the file names it.
foreach(_change IN ITEMS "case iTD_Table:|case 6:" "iTD == iTD_Single &&|iTD == 50 &&")
  string(REPLACE "|" ";" _change "${_change}")
  list(GET _change 0 _named)
  list(GET _change 1 _literal)
  string(FIND "${_text}" "${_named}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "${_file} no longer holds \"${_named}\": choose another place to put a number back")
  endif()
  string(REPLACE "${_named}" "${_literal}" _text "${_text}")
endforeach()
run_check("${_text}" _result _output)
string(REGEX MATCHALL "${_file}:[0-9]+: [a-z ]+" _faults "${_output}")
list(LENGTH _faults _count)
if(_result EQUAL 0 OR NOT _count EQUAL 2 OR NOT _output MATCHES "compared with a number"
   OR NOT _output MATCHES "as a number in a case label")
  message(FATAL_ERROR "The numbers put back were not both refused:\n${_output}")
endif()
list(JOIN _faults "\n  " _faults)
message(STATUS "Refused as expected:\n  ${_faults}")
