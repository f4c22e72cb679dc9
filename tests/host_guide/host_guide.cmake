# The guide for host developers in an installed prefix: cmake --install puts
# share/doc/lumden/host-guide.md there, what it says after its title stands
# as it is in the README (one text, never two that drift apart), and it
# covers what a host does first.
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DREADME=<README.md> -P host_guide.cmake
cmake_minimum_required(VERSION 3.25)
foreach(_var BUILD_DIR WORK_DIR README)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "${_var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix --component lumden_host_guide
                RESULT_VARIABLE _result OUTPUT_QUIET)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${_result}")
endif()
set(_guide ${WORK_DIR}/prefix/share/doc/lumden/host-guide.md)
if(NOT EXISTS ${_guide})
  message(FATAL_ERROR "the prefix holds no share/doc/lumden/host-guide.md")
endif()
file(READ ${_guide} _text)
file(READ ${README} _readme)
string(REGEX REPLACE "^# [^\n]*\n\n" "" _body "${_text}")
string(FIND "${_readme}" "${_body}" _at)
if(_body STREQUAL "" OR _at EQUAL -1)
  message(FATAL_ERROR "the host guide is not a part of the README as it stands")
endif()
foreach(_topic IN ITEMS "Initialize_LUMDEN_For_External_Devs" "Authentificate" "Load_Structure" "Who owns what"
                        "ECoded_Error" "EDatabaseError" "lumden/error_codes.h")
  string(FIND "${_body}" "${_topic}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "the host guide says nothing of ${_topic}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
