# Installs the build into a fresh prefix and uses it as a host's developer
# would, from the prefix alone: a small host (host.cpp beside this script,
# which includes every public header) compiled and linked with
# `pkg-config --cflags --libs lumden`, the host run, and the installed
# lumden-install laying out an installation with what was installed beside it.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DLIBDIR=lib -DCXX=c++
#         [-DCXX_FLAGS="..."] -P installed_host.cmake
cmake_minimum_required(VERSION 3.25)
foreach(_var BUILD_DIR SOURCE_DIR WORK_DIR LIBDIR CXX)
  if(NOT ${_var})
    message(FATAL_ERROR "${_var} is not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    list(JOIN ARGN " " _command)
    message(FATAL_ERROR "${_command} failed (${_rc}):\n${_out}${_err}")
  endif()
  set(RUN_OUTPUT "${_out}" PARENT_SCOPE)
endfunction()

set(_prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${_prefix})

foreach(_file ${LIBDIR}/liblumden.so ${LIBDIR}/liblumden.so.3 ${LIBDIR}/pkgconfig/lumden.pc bin/lumden-install
        ${LIBDIR}/lumden/plugins/libCipher.so ${LIBDIR}/lumden/plugins/libLDAP.so include/lumden/lumden.h)
  if(NOT EXISTS ${_prefix}/${_file})
    message(FATAL_ERROR "The installed tree lacks ${_file}")
  endif()
endforeach()

# The host: nothing of the source or build tree but its own sources.
set(ENV{PKG_CONFIG_PATH} ${_prefix}/${LIBDIR}/pkgconfig)
run(pkg-config --cflags --libs lumden)
string(STRIP "${RUN_OUTPUT}" _flags)
separate_arguments(_flags UNIX_COMMAND "${_flags}")
run(pkg-config --variable=libdir lumden)
string(STRIP "${RUN_OUTPUT}" _libdir)
separate_arguments(_cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
# The build already compiles the example host against include/ and the built
# library alone; compiling all of it again here would prove no more.
run(${CXX} -std=c++20 ${_cxx_flags} ${CMAKE_CURRENT_LIST_DIR}/host.cpp ${_flags} -Wl,-rpath,${_libdir}
    -o ${WORK_DIR}/host)
run(${WORK_DIR}/host)

run(${_prefix}/bin/lumden-install --admin-password Installed-Host-1 ${WORK_DIR}/KORVAL)
# Its plug-ins are the installed ones, not the build tree's.
if(NOT RUN_OUTPUT MATCHES "Plug-ins from ${_prefix}/${LIBDIR}/lumden/plugins\n")
  message(FATAL_ERROR "The installed lumden-install did not take the installed plug-ins:\n${RUN_OUTPUT}")
endif()
foreach(_file Administration/Dlls/libCipher.so Administration/Dlls/libLDAP.so Database/KORVAL.db
        locale/en/LC_MESSAGES/default.mo Administration/Configuration/KORVAL.exml)
  if(NOT EXISTS ${WORK_DIR}/KORVAL/${_file})
    message(FATAL_ERROR "The installed lumden-install left out ${_file}")
  endif()
endforeach()
message(STATUS "Host built and run from ${_prefix} alone")
