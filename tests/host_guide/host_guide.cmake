# The guide for host developers in an installed prefix: cmake --install puts
# share/doc/lumden/host-guide.md there with the example it walks through
# (share/doc/lumden/examples/) and the folder's README.md; every C++ block of
# the guide stands word for word in the installed example, the guide covers a
# host's work, the README names the guide, the example and the manual page,
# and every file or folder of the prefix that either names is there, none of
# the source tree but the one sentence that says so.
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DLIBDIR=lib -P host_guide.cmake
cmake_minimum_required(VERSION 3.25)
foreach(_var BUILD_DIR WORK_DIR LIBDIR)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "${_var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
set(_prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${_prefix}
                RESULT_VARIABLE _result OUTPUT_QUIET)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${_result}")
endif()
set(_doc ${_prefix}/share/doc/lumden)
foreach(_file host-guide.md examples/first_host.cpp examples/CMakeLists.txt README.md)
  if(NOT EXISTS ${_doc}/${_file})
    message(FATAL_ERROR "the prefix holds no share/doc/lumden/${_file}")
  endif()
endforeach()
file(READ ${_doc}/host-guide.md _guide)
file(READ ${_doc}/examples/first_host.cpp _example)
file(READ ${_doc}/README.md _readme)

# Each listing, word for word in the example; none left to fill.
if(_guide MATCHES "<!-- listing")
  message(FATAL_ERROR "the host guide holds a listing that was not filled")
endif()
set(_rest "${_guide}")
set(_listings 0)
while(TRUE)
  string(FIND "${_rest}" "```cpp\n" _open)
  if(_open EQUAL -1)
    break()
  endif()
  math(EXPR _open "${_open} + 7")
  string(SUBSTRING "${_rest}" ${_open} -1 _rest)
  string(FIND "${_rest}" "```" _close)
  string(SUBSTRING "${_rest}" 0 ${_close} _listing)
  string(FIND "${_example}" "${_listing}" _at)
  if(_listing STREQUAL "" OR _at EQUAL -1)
    message(FATAL_ERROR "a listing of the host guide is not the example's code:\n${_listing}")
  endif()
  math(EXPR _listings "${_listings} + 1")
  string(SUBSTRING "${_rest}" ${_close} -1 _rest)
endwhile()
if(_listings LESS 10)
  message(FATAL_ERROR "the host guide shows ${_listings} listings of the example, not its steps")
endif()

foreach(_topic IN ITEMS "Initialize_LUMDEN_For_External_Devs" "Set_Code_Language" "LUMDEN_CONFIGURATION_KEY_FILE"
                        "TMPDIR" "XDG_DATA_HOME" "308" "Authentificate" "281" "Set_Active_User" "282" "259"
                        "Create_Object_Type" "Create_Attribute" "Load_Structure" "Create_Object_In_DB"
                        "Delete_Objects" "Write_Data" "Create_OL_Data" "Update_OL_Object_Data" "LUMDEN_BeginTrans"
                        "LUMDEN_CommitTrans" "LUMDEN_RollbackTrans" "Who frees what" "ECoded_Error" "EDatabaseError"
                        "lumden/error_codes.h" "-std=c++20" "liblumden.so.4" "3.6.0" "find_package(lumden 4)"
                        # the run path a host gets through pkg-config
                        "$(realpath $(pkg-config --variable=libdir lumden))"
                        # links, units and dates, in the listings and around them
                        "Create_Link_Type" "Set_ID_Link_Type" "iTD_Forward" "Set_ID_Unit" "Get_SL_ID_Unit"
                        "iTD_Single" "iTD_Decimal" "Create_Data(" "TD_Data_Date" "Set_Value" "std::chrono"
                        "is -1.25" "years 1 to 9999" "refused with 10"
                        # an exportation in a host without a desktop
                        "Set_Visible(false)" "Set_Open" "xdg-open"
                        # the packages a host's machine needs at run time
                        "p7zip-full" "xdg-utils" "libreoffice-calc-nogui" "libreoffice-writer-nogui" "odbc-mariadb"
                        "tdsodbc" "libldap-2.5-0" "ca-certificates" "libsqlite3-0"
                        # after a 281, the renewal's old password
                        "Get_Active_User_Password` returns \"\"" "Update_Active_User_Password(\"\", NEW, NEW)"
                        # the administrator's password off the command line
                        "--admin-password-file")
  string(FIND "${_guide}" "${_topic}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "the host guide says nothing of ${_topic}")
  endif()
endforeach()
foreach(_topic IN ITEMS "`host-guide.md`" "`examples/first_host.cpp`" "`examples/CMakeLists.txt`"
                        "`share/man/man1/lumden-install.1`")
  string(FIND "${_readme}" "${_topic}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "share/doc/lumden/README.md says nothing of ${_topic}")
  endif()
endforeach()

# The files and folders that the guide and the README name: those of the
# prefix are there (the README's own, of share/doc/lumden/, too), and of the
# source tree they name one, in a sentence that says where it is.
function(check_names _what _text _doc_dir)
  string(REGEX MATCHALL "`[^`\n]+`" _names "${_text}")
  foreach(_name IN LISTS _names)
    string(REGEX REPLACE "^`(.*)`$" "\\1" _name "${_name}")
    if(_name MATCHES "^(bin|lib|include|share)/[^ <]*$")
      string(REGEX REPLACE "^lib/" "${LIBDIR}/" _path "${_name}")
      if(NOT EXISTS ${_prefix}/${_path})
        message(FATAL_ERROR "${_what} names ${_name}, which the prefix does not hold")
      endif()
    elseif(_doc_dir AND _name MATCHES "^(examples/[^ ]*|[^ /]+\\.md)$")
      if(NOT EXISTS ${_doc_dir}/${_name})
        message(FATAL_ERROR "${_what} names ${_name}, which share/doc/lumden/ does not hold")
      endif()
    elseif(_name MATCHES "^(tests|examples|scripts|build[^ ]*|src|tools|cmake|bench|abi|docs|po|resources|db)/")
      if(NOT _name STREQUAL "docs/abi.md")
        message(FATAL_ERROR "${_what} names ${_name} of the source tree, which the prefix does not hold")
      endif()
    endif()
  endforeach()
  string(FIND "${_text}" "source tree's `docs/abi.md`" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "${_what} does not say that docs/abi.md is the source tree's")
  endif()
endfunction()
check_names("the host guide" "${_guide}" "")
check_names("share/doc/lumden/README.md" "${_readme}" ${_doc})
file(REMOVE_RECURSE ${WORK_DIR})
