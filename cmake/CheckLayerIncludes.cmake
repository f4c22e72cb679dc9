# Fails when a file of a layer includes a header of a layer it may not use
# (above it or beside it in cmake/LumdenLayerTable.cmake), or reaches another
# folder through "..".
# Also fails when a header of the public tree includes anything but the public
# tree and the system's headers.
#   cmake -DSOURCE_ROOT=<folder holding the layer folders> [-DPUBLIC_ROOT=<include/>] -P CheckLayerIncludes.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LumdenLayerTable.cmake)
if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "SOURCE_ROOT is not set")
endif()

# The headers a file includes, as written between the quotes or brackets.
function(included_headers AFile AOut)
  file(STRINGS ${AFile} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  set(_headers "")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
      list(APPEND _headers "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
    endif()
  endforeach()
  set(${AOut} ${_headers} PARENT_SCOPE)
endfunction()

set(_faults "")
foreach(_layer IN LISTS LUMDEN_LAYER_ORDER)
  file(GLOB_RECURSE _files ${SOURCE_ROOT}/${_layer}/*.h ${SOURCE_ROOT}/${_layer}/*.cpp)
  foreach(_file IN LISTS _files)
    file(RELATIVE_PATH _where ${SOURCE_ROOT} ${_file})
    included_headers(${_file} _headers)
    foreach(_header IN LISTS _headers)
      string(SUBSTRING "${_header}" 1 -1 _header)
      if(_header MATCHES "\\.\\./")
        list(APPEND _faults "${_where}: includes ${_header} through \"..\"")
      elseif(_header MATCHES "^([A-Za-z0-9_]+)/")
        set(_folder ${CMAKE_MATCH_1})
        if(NOT _folder STREQUAL _layer AND _folder IN_LIST LUMDEN_LAYER_ORDER
           AND NOT _folder IN_LIST LUMDEN_USES_${_layer})
          list(APPEND _faults "${_where}: the ${_layer} layer may not include ${_header} (layer ${_folder})")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# The public tree stands on its own: its headers include one another ("...")
# and the system's headers (<...>) only, and their comments point at nothing
# that an installed prefix lacks (a folder or a file of the source tree).
set(_source_tree_paths
    "(src|docs|cmake|tests|tools|scripts|examples|plugins|db|bench|po|platform|foundation|structure|data|analysis|exchange|workflow|api)/[A-Za-z0-9_./-]*|[A-Za-z0-9_/-]+\\.(cpp|md|cmake|py)")
if(PUBLIC_ROOT)
  file(GLOB_RECURSE _files ${PUBLIC_ROOT}/*.h)
  foreach(_file IN LISTS _files)
    file(RELATIVE_PATH _where ${PUBLIC_ROOT} ${_file})
    included_headers(${_file} _headers)
    foreach(_header IN LISTS _headers)
      if(_header MATCHES "^\"" AND NOT _header MATCHES "^\"lumden/[^/.]+\\.h$")
        string(SUBSTRING "${_header}" 1 -1 _header)
        list(APPEND _faults "${_where}: a public header may not include ${_header}")
      endif()
    endforeach()
    file(STRINGS ${_file} _comments REGEX "//")
    foreach(_comment IN LISTS _comments)
      string(REGEX MATCH "//.*$" _comment "${_comment}")
      if(_comment MATCHES "(^|[^A-Za-z0-9_/.-])(${_source_tree_paths})")
        list(APPEND _faults "${_where}: a public header points into the source tree (${CMAKE_MATCH_2})")
      endif()
    endforeach()
  endforeach()
endif()

if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Includes across layers:\n  ${_text}")
endif()
