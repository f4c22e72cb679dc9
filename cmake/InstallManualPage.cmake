# Run by "cmake --install": the manual page that the build made
# (LUMDEN_PAGE_SOURCE, "lumden-install.1.in"), its placeholder prefix
# replaced by the prefix installed to, written as roff writes text
# (tools/installer_manual.cpp), is
# installed into LUMDEN_PAGE_DESTINATION under the prefix (DESTDIR too).
foreach(_var LUMDEN_PAGE_SOURCE LUMDEN_PAGE_DESTINATION)
  if(NOT ${_var})
    message(FATAL_ERROR "${_var} is not set")
  endif()
endforeach()
file(READ ${LUMDEN_PAGE_SOURCE} _page)
set(_prefix "${CMAKE_INSTALL_PREFIX}")
string(REPLACE "\\" "\\e" _prefix "${_prefix}")
string(REPLACE "-" "\\-" _prefix "${_prefix}")
string(REPLACE "'" "\\(aq" _prefix "${_prefix}")
string(REPLACE "/" "/\\:" _prefix "${_prefix}")
string(REPLACE "@LUMDEN_PREFIX@" "${_prefix}" _page "${_page}")
# A page of its own for each prefix: installations into several at once
# (the tests') do not write each other's.
string(MD5 _id "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
get_filename_component(_name ${LUMDEN_PAGE_SOURCE} NAME_WLE)
set(_made ${LUMDEN_PAGE_SOURCE}.${_id})
file(WRITE ${_made} "${_page}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${LUMDEN_PAGE_DESTINATION}" TYPE FILE FILES ${_made}
     RENAME ${_name})
file(REMOVE ${_made})
