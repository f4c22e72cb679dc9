# Fails when a file of a layer includes a header of a layer it may not use
# (above it or beside it in cmake/LumdenLayerTable.cmake), or reaches another
# folder through "..".
#   cmake -DSOURCE_ROOT=<folder holding the layer folders> -P CheckLayerIncludes.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LumdenLayerTable.cmake)
if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "SOURCE_ROOT is not set")
endif()

set(_faults "")
foreach(_layer IN LISTS LUMDEN_LAYER_ORDER)
  file(GLOB_RECURSE _files ${SOURCE_ROOT}/${_layer}/*.h ${SOURCE_ROOT}/${_layer}/*.cpp)
  foreach(_file IN LISTS _files)
    file(STRINGS ${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(_line IN LISTS _includes)
      if(NOT _line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
        continue()
      endif()
      set(_header ${CMAKE_MATCH_1})
      file(RELATIVE_PATH _where ${SOURCE_ROOT} ${_file})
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

if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Includes across layers:\n  ${_text}")
endif()
