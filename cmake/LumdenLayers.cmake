# Warnings and sanitizers for every target of the project, in one place.
add_library(lumden_options INTERFACE)
target_compile_options(lumden_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(LUMDEN_WERROR)
  target_compile_options(lumden_options INTERFACE -Werror)
endif()
target_include_directories(lumden_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(LUMDEN_SANITIZE)
  target_compile_options(lumden_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(lumden_options INTERFACE -fsanitize=address,undefined)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/LumdenLayerTable.cmake)
# A layer may use only layers before it in the table.
block()
  set(_before "")
  foreach(_layer IN LISTS LUMDEN_LAYER_ORDER)
    foreach(_used IN LISTS LUMDEN_USES_${_layer})
      if(NOT _used IN_LIST _before)
        message(FATAL_ERROR "The ${_layer} layer uses ${_used}, which is not below it in the layer table.")
      endif()
    endforeach()
    list(APPEND _before ${_layer})
  endforeach()
endblock()

# Every layer of the table below api whose folder of src/ has sources becomes
# lumden_<layer>: a static library made of every source of its folder, linking
# the layers it may use and LUMDEN_LAYER_LIBRARIES_<layer> (its outside
# libraries). Each layer is also linked whole into lumden_<layer>_link_check,
# a shared library of it and the layers it may use only, with undefined
# symbols refused: a call into a layer above breaks the build. Sets
# LUMDEN_LAYERS to the layer targets made, top first.
function(lumden_add_layers)
  set(_check_source ${CMAKE_CURRENT_BINARY_DIR}/lumden_layer_link_check.cpp)
  file(CONFIGURE OUTPUT ${_check_source} CONTENT "// Empty: the layer's archive, linked whole, is the library.\n")
  set(_made "")
  foreach(_layer IN LISTS LUMDEN_LAYER_ORDER)
    if(_layer STREQUAL "api")
      break()
    endif()
    file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${_layer}/*.cpp)
    if(NOT _sources)
      continue()
    endif()
    set(_uses "")
    foreach(_used IN LISTS LUMDEN_USES_${_layer})
      if(TARGET lumden_${_used})
        list(APPEND _uses lumden_${_used})
      endif()
    endforeach()
    add_library(lumden_${_layer} STATIC ${_sources})
    target_link_libraries(lumden_${_layer} PUBLIC lumden_options ${_uses} ${LUMDEN_LAYER_LIBRARIES_${_layer}})

    add_library(lumden_${_layer}_link_check SHARED ${_check_source})
    target_link_libraries(lumden_${_layer}_link_check PRIVATE lumden_options
      "$<LINK_LIBRARY:WHOLE_ARCHIVE,lumden_${_layer}>" ${_uses} ${LUMDEN_LAYER_LIBRARIES_${_layer}})
    target_link_options(lumden_${_layer}_link_check PRIVATE -Wl,--no-undefined)
    list(PREPEND _made lumden_${_layer})
  endforeach()
  set(LUMDEN_LAYERS ${_made} PARENT_SCOPE)
endfunction()

# A build step that fails when a file of a layer includes a header of a layer
# it may not use (see cmake/CheckLayerIncludes.cmake).
function(lumden_check_layer_includes)
  add_custom_target(lumden_layer_includes ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}/src -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMENT "Checking includes across layers" VERBATIM)
endfunction()

# A test program per folder of tests/, run through CTest. Test names are the
# suites' own (name generators), never a dump of the parameter's bytes.
function(lumden_test_folder name dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE lumden_options GTest::gtest GTest::gmock GTest::gtest_main ${ARGN})
  # The helpers shared by every test folder: #include "support/...".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "LUMDEN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
