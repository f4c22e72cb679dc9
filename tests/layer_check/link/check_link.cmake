# Configures and builds the fixture project of this folder on one tree:
#   cmake -DTREE=<folder of link/> -DWORK_DIR=... -DLUMDEN_CMAKE_DIR=... -DGENERATOR=... -DCXX=...
#         [-DREFUSED=<regular expression>] -P check_link.cmake
# Without REFUSED the build must succeed; with it, it must fail with output matching it.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR} -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX} -DLUMDEN_CMAKE_DIR=${LUMDEN_CMAKE_DIR} -DFIXTURE_TREE=${TREE}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "The fixture ${TREE} does not configure:\n${_out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
if(NOT REFUSED)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "The fixture ${TREE} does not build:\n${_out}")
  endif()
elseif(_rc EQUAL 0)
  message(FATAL_ERROR "The fixture ${TREE} built, but its link check should have refused it:\n${_out}")
elseif(NOT _out MATCHES "${REFUSED}")
  message(FATAL_ERROR "The fixture ${TREE} failed, but not as expected (${REFUSED}):\n${_out}")
endif()
