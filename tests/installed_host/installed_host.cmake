# Installs the build into a fresh prefix and uses it as a host's developer
# would, from the prefix alone: a small host (host.cpp beside this script,
# which includes every public header) built with the installed guide's
# pkg-config command line, whose run path must be the prefix's library folder
# itself, and again through the CMake package (find_package(lumden) and
# lumden::lumden, cmake_host/), both builds run, and the installed
# lumden-install laying out an installation with what was installed beside it,
# which a host then starts and logs in to; then the example host of the
# prefix's guide, built through its own CMakeLists.txt and run on a new
# installation, and failing when what it reads back differs; what it prints
# of its link, its unit and its dates is what a host's developer works out by
# hand.
#
# The clone is out of reach: the prefix, the hosts and the installation lie
# in a folder of their own outside the source and build trees, the programs
# run with both trees hidden (where the system allows it), no installed
# program or library holds a path into either tree (their strings, debugging
# sections and diagnostics' source file names left out), and the programs run
# without LUMDEN_SOURCE_DIR.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DLIBDIR=lib -DCXX=c++
#         [-DCXX_FLAGS="..."] [-DGENERATOR=...] -P installed_host.cmake
cmake_minimum_required(VERSION 3.25)
foreach(_var BUILD_DIR SOURCE_DIR WORK_DIR LIBDIR CXX)
  if(NOT ${_var})
    message(FATAL_ERROR "${_var} is not set")
  endif()
endforeach()

include(${SOURCE_DIR}/cmake/RunOrFail.cmake)

# Inside the trees' own paths, or one of them.
function(check_outside _path)
  foreach(_tree ${SOURCE_DIR} ${BUILD_DIR})
    file(REAL_PATH ${_tree} _real)
    cmake_path(IS_PREFIX _real "${_path}" NORMALIZE _inside)
    if(_inside)
      message(FATAL_ERROR "${_path} lies inside ${_real}: the test needs a folder outside the trees (TMPDIR)")
    endif()
  endforeach()
endfunction()

# The outside folder: under the system's temporary folder, one per build folder.
set(_tmp "$ENV{TMPDIR}")
if(NOT _tmp)
  set(_tmp /tmp)
endif()
string(MD5 _build_hash "${BUILD_DIR}")
string(SUBSTRING ${_build_hash} 0 12 _build_hash)
set(_outside ${_tmp}/lumden-installed-host-${_build_hash})
check_outside(${_outside})
set(_prefix ${_outside}/prefix)
file(REMOVE_RECURSE ${WORK_DIR} ${_outside})
file(MAKE_DIRECTORY ${WORK_DIR} ${_outside})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${_prefix})

foreach(_file ${LIBDIR}/liblumden.so ${LIBDIR}/liblumden.so.4 ${LIBDIR}/liblumden.so.4.0.0 ${LIBDIR}/pkgconfig/lumden.pc
        bin/lumden-install ${LIBDIR}/lumden/plugins/libCipher.so ${LIBDIR}/lumden/plugins/libLDAP.so include/lumden/lumden.h
        share/lumden/schema/sqlite.sql share/lumden/resources/Graphs/DM_SPLOM.xlt
        share/lumden/resources/Extractions/Quick_Extract.xls share/lumden/resources/workflows/Marvidor.jnlp)
  if(NOT EXISTS ${_prefix}/${_file})
    message(FATAL_ERROR "The installed tree lacks ${_file}")
  endif()
endforeach()

# The SONAME is the ABI's number, the file's version follows it (docs/abi.md).
find_program(OBJDUMP objdump REQUIRED)
run(${OBJDUMP} -p ${_prefix}/${LIBDIR}/liblumden.so.4.0.0)
if(NOT RUN_OUTPUT MATCHES "\n +SONAME +liblumden\\.so\\.4\n")
  message(FATAL_ERROR "The installed library's SONAME is not liblumden.so.4:\n${RUN_OUTPUT}")
endif()

# No installed program, library or plug-in names a place of the trees.
find_program(OBJCOPY objcopy REQUIRED)
set(_trees)
foreach(_tree ${SOURCE_DIR} ${BUILD_DIR})
  file(REAL_PATH ${_tree} _real)
  foreach(_path ${_tree} ${_real})
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" _escaped "${_path}")
    list(APPEND _trees "${_escaped}")
  endforeach()
endforeach()
list(JOIN _trees "|" _trees)
file(GLOB_RECURSE _binaries ${_prefix}/bin/* ${_prefix}/${LIBDIR}/*.so*)
foreach(_binary ${_binaries})
  if(IS_SYMLINK ${_binary})
    continue()
  endif()
  # Debugging sections name the sources they were built from, for debuggers only.
  run(${OBJCOPY} --strip-debug ${_binary} ${WORK_DIR}/stripped)
  file(STRINGS ${WORK_DIR}/stripped _found REGEX "(${_trees})")
  # Nor the names of the source files that sanitizers and assertions report
  # in their diagnostics: no program reads them.
  list(FILTER _found EXCLUDE REGEX "^[^ ]*\\.(c|cc|cpp|h|hpp)$")
  if(_found)
    message(FATAL_ERROR "${_binary} holds a path into the source or build tree: ${_found}")
  endif()
endforeach()

# Nor does a file that tells hosts where things are: the pkg-config file and the CMake package.
file(GLOB _package_files ${_prefix}/${LIBDIR}/pkgconfig/*.pc ${_prefix}/${LIBDIR}/cmake/lumden/*.cmake)
foreach(_file ${_package_files})
  file(STRINGS ${_file} _found REGEX "(${_trees})")
  if(_found)
    message(FATAL_ERROR "${_file} names a place of the source or build tree: ${_found}")
  endif()
endforeach()

# The programs run with the trees out of reach where the system lets the test
# hide them (a mount namespace of its own, as the super-user has): an empty
# file system over each; elsewhere only the checks above and below stand.
set(_out_of_reach)
find_program(UNSHARE unshare)
if(UNSHARE)
  file(REAL_PATH ${BUILD_DIR} _real_build)
  file(REAL_PATH ${SOURCE_DIR} _real_source)
  # A tree inside the other one is hidden with it. (No semicolon: the
  # command is a CMake list.)
  set(_hide [=[
for d in "$1" "$2"
do
  if [ -d "$d" ]
  then mount -t tmpfs lumden-out-of-reach "$d" || exit 99
  fi
done
shift 2
exec "$@"
]=])
  set(_candidate ${UNSHARE} -m --propagation private sh -c "${_hide}" hide ${_real_build} ${_real_source})
  execute_process(COMMAND ${_candidate} true RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  if(_rc EQUAL 0)
    set(_out_of_reach ${_candidate})
  endif()
endif()
if(NOT _out_of_reach)
  message(STATUS "The trees stay reachable: no mount namespace of its own for the test")
endif()

# The hosts: nothing of the source or build tree but their own sources.
unset(ENV{LUMDEN_SOURCE_DIR})
unset(ENV{LUMDEN_CONFIGURATION_KEY_FILE})
set(ENV{XDG_DATA_HOME} ${_outside}/local)
set(ENV{PKG_CONFIG_PATH} ${_prefix}/${LIBDIR}/pkgconfig)
run(pkg-config --cflags --libs lumden)
string(STRIP "${RUN_OUTPUT}" _flags)
separate_arguments(_flags UNIX_COMMAND "${_flags}")
file(REAL_PATH ${_prefix}/${LIBDIR} _libdir)
separate_arguments(_cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
# The guide's command line, run by the shell as a host's developer runs it
# (with this build's compiler and flags for its "c++"); the build already
# compiles the example host against include/ and the built library alone, so
# compiling all of it again here would prove no more.
file(STRINGS ${_prefix}/share/doc/lumden/host-guide.md _guide_line REGEX "^    c\\+\\+ -std=c\\+\\+20 host\\.cpp ")
list(LENGTH _guide_line _lines)
if(NOT _lines EQUAL 1)
  message(FATAL_ERROR "The installed guide shows no one pkg-config command line: ${_guide_line}")
endif()
string(REGEX REPLACE "^    c\\+\\+ (.*) host\\.cpp " "\\1 '${CMAKE_CURRENT_LIST_DIR}/host.cpp' " _guide_line "${_guide_line}")
run(sh -c "\"$0\" $1 ${_guide_line} -o '${_outside}/host'" ${CXX} "${CXX_FLAGS}")
# Its run path is the library's folder as it is, not one of the folders
# pkg-config goes through to reach it.
run(${OBJDUMP} -p ${_outside}/host)
string(REGEX MATCH "\n +R(UN)?PATH +[^\n]*" _run_path "${RUN_OUTPUT}")
string(REGEX REPLACE "^\n +R(UN)?PATH +" "" _run_path "${_run_path}")
if(NOT _run_path STREQUAL _libdir)
  message(FATAL_ERROR "The guide's command line gives the host the run path \"${_run_path}\", not ${_libdir}")
endif()
run(${_out_of_reach} ${_outside}/host)

# The same host through the prefix's CMake package (cmake_host/): the imported
# target lumden::lumden brings the installed include folder and C++20, and the
# build's run path the installed library.
set(_cmake_host ${_outside}/cmake_host)
set(_generator "")
if(GENERATOR)
  set(_generator -G ${GENERATOR})
endif()
run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/cmake_host -B ${_cmake_host} ${_generator}
    -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" -DCMAKE_PREFIX_PATH=${_prefix}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
file(STRINGS ${_cmake_host}/CMakeCache.txt _package_dir REGEX "^lumden_DIR:")
if(NOT _package_dir STREQUAL "lumden_DIR:PATH=${_prefix}/${LIBDIR}/cmake/lumden")
  message(FATAL_ERROR "find_package(lumden) did not take the prefix's package: ${_package_dir}")
endif()
run(${CMAKE_COMMAND} --build ${_cmake_host})
file(READ ${_cmake_host}/compile_commands.json _commands)
string(FIND "${_commands}" "${_prefix}/include" _at)
if(NOT _commands MATCHES "-std=(c|gnu)\\+\\+20" OR _at LESS 0)
  message(FATAL_ERROR "lumden::lumden did not bring C++20 and the installed include folder:\n${_commands}")
endif()
run(${_out_of_reach} ${_cmake_host}/host)

run(${CXX} -std=c++20 ${_cxx_flags} ${SOURCE_DIR}/tests/installed_host/login_host.cpp ${_flags} -Wl,-rpath,${_libdir}
    -o ${_outside}/login_host)

# The installed program takes the administrator's password as the guide
# shows it, from its standard input, and off the command line.
file(STRINGS ${_prefix}/share/doc/lumden/host-guide.md _install_line
     REGEX "^    printf .* PREFIX/bin/lumden-install --admin-password-file - DIR$")
list(LENGTH _install_line _lines)
if(NOT _lines EQUAL 1 OR NOT _install_line MATCHES "printf '%s\\\\n' '([^']+)' \\|")
  message(FATAL_ERROR "The installed guide shows no one installation through standard input: ${_install_line}")
endif()
set(_guide_password ${CMAKE_MATCH_1})
string(STRIP "${_install_line}" _install_line)
string(REPLACE "PREFIX/" "'${_prefix}'/" _install_line "${_install_line}")
string(REGEX REPLACE " DIR$" " '${_outside}/KORVAL'" _install_line "${_install_line}")
run(${_out_of_reach} sh -c "${_install_line}")
# Its plug-ins are the installed ones, not the build tree's.
if(NOT RUN_OUTPUT MATCHES "Plug-ins from ${_prefix}/${LIBDIR}/lumden/plugins\n")
  message(FATAL_ERROR "The installed lumden-install did not take the installed plug-ins:\n${RUN_OUTPUT}")
endif()
foreach(_file Administration/Dlls/libCipher.so Administration/Dlls/libLDAP.so Database/KORVAL.db
        locale/en/LC_MESSAGES/default.mo Administration/Configuration/KORVAL.exml Resources/Graphs/DM_SPLOM.xlt
        Resources/Resources.7z Resources/Workflows/New_Project.7z)
  if(NOT EXISTS ${_outside}/KORVAL/${_file})
    message(FATAL_ERROR "The installed lumden-install left out ${_file}")
  endif()
endforeach()
run(${_out_of_reach} ${_outside}/login_host ${_outside}/KORVAL ${_guide_password})
if(NOT RUN_OUTPUT MATCHES "Logged in as admin")
  message(FATAL_ERROR "The host did not log in:\n${RUN_OUTPUT}")
endif()

# The first host of the prefix's guide (share/doc/lumden/examples/), built
# through its own CMakeLists.txt from the prefix alone and run on a new
# embedded installation, where it checks what it reads back against what it
# wrote.
set(_examples ${_prefix}/share/doc/lumden/examples)
set(_first_host ${_outside}/first_host)
run(${CMAKE_COMMAND} -S ${_examples} -B ${_first_host} ${_generator} -DCMAKE_CXX_COMPILER=${CXX}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" -DCMAKE_PREFIX_PATH=${_prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run(${CMAKE_COMMAND} --build ${_first_host})
# And from a file, its only line.
file(WRITE ${_outside}/admin-password First-Host-1\n)
run(${_out_of_reach} ${_prefix}/bin/lumden-install --admin-password-file ${_outside}/admin-password
    ${_outside}/first_installation)
set(ENV{LUMDEN_ADMIN_PASSWORD} First-Host-1)
run(${_out_of_reach} ${_first_host}/first_host ${_outside}/first_installation)
if(NOT RUN_OUTPUT MATCHES "\nEverything read back is what was written\\.\n$")
  message(FATAL_ERROR "The first host did not finish its checks:\n${RUN_OUTPUT}")
endif()
# What it read back of the link, the unit and the dates, against what a
# host's developer works out by hand. Day numbers count from 30 December 1899,
# day 0: 1 January 2024 is 36526 (1 January 2000) + 24 * 365 + 6 leap days =
# 45292, and 15 March 2024 is 31 + 29 + 14 days later, 45366, noon .5;
# 1 January 1899 is 0 - 363 = -363, 1 January 1898 is -363 - 365 = -728, and
# 14 July 1898 is 181 + 13 days later, -534, whose 06:00 counts away from zero,
# -534.25. A day after 31 December 9999 is refused with 10.
foreach(_line IN ITEMS "  ok: 29 December 1899 at 06:00 is day -1.25"
                       "  ok: P-100 is made by Hydra Works"
                       "  ok: P-100's power reads 7.5 kW"
                       "  ok: P-100 was commissioned on 2024-03-15 12:00, day 45366.5"
                       "  ok: P-200 was commissioned on 1898-07-14 06:00, day -534.25"
                       "  ok: a date after the year 9999 is refused with 10: ")
  string(FIND "${RUN_OUTPUT}" "\n${_line}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "The first host did not say \"${_line}\":\n${RUN_OUTPUT}")
  endif()
endforeach()

# Its checks hold it to what it wrote: built again with a value written
# otherwise than it is checked, with its transaction's rollback turned into
# a commit, with a link to another object, or with a time of day counted
# towards zero before 30 December 1899, it exits 1 and names the difference.
# Each case: the text replaced (once in the source), its replacement, what
# the host then says.
file(READ ${_examples}/first_host.cpp _source)
foreach(_case IN ITEMS "\"Centrifugal CX-1\", 12.5)|\"Centrifugal CX-1\", 12.75)|P-100's flow reads 12.5"
                       "LUMDEN_RollbackTrans()|LUMDEN_CommitTrans()|P-100's flow reads 20"
                       "std::to_string(ADetails.iID_Maker)|std::to_string(AID_Pump)|P-100 is made by P-100"
                       "fDay < 0 ? fDay - fTime : fDay + fTime|fDay + fTime|29 December 1899 at 06:00 is day -1.25")
  string(REPLACE "|" ";" _case "${_case}")
  list(GET _case 0 _from)
  list(GET _case 1 _to)
  list(GET _case 2 _said)
  string(FIND "${_source}" "${_from}" _first)
  string(FIND "${_source}" "${_from}" _last REVERSE)
  if(_first EQUAL -1 OR NOT _first EQUAL _last)
    message(FATAL_ERROR "first_host.cpp holds ${_from} other than once")
  endif()
  string(REPLACE "${_from}" "${_to}" _changed "${_source}")
  string(MD5 _name "${_from}")
  file(WRITE ${_outside}/${_name}.cpp "${_changed}")
  run(${CXX} -std=c++20 ${_cxx_flags} ${_outside}/${_name}.cpp ${_flags} -Wl,-rpath,${_libdir} -o ${_outside}/${_name})
  execute_process(COMMAND ${_out_of_reach} ${_outside}/${_name} ${_outside}/first_installation
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 1 OR NOT _err STREQUAL "first_host: read back otherwise than written: ${_said}\n")
    message(FATAL_ERROR "The first host with ${_to} for ${_from} did not fail on its difference (${_rc}):\n${_out}${_err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${_outside})
message(STATUS "Host built and run from ${_prefix} alone")
