# Warnings and sanitizers for every target of the project, in one place;
# lumden_options adds the include roots of the library's own code: src/ and
# the public tree include/ (hosts get include/ alone).
add_library(lumden_warnings INTERFACE)
target_compile_options(lumden_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(LUMDEN_WERROR)
  target_compile_options(lumden_warnings INTERFACE -Werror)
endif()
if(LUMDEN_SANITIZE)
  # Line tables are all a sanitizer report needs; full debug info more than
  # doubled the build's size on disk and filled a CI machine.
  # -O1 keeps every check of both sanitizers (their instrumentation is the
  # same) and runs the suite and compiles much faster than the -O0 of Debug.
  # The instrumented code at -O1 gets GCC's "may be used uninitialized" for
  # the standard library's own std::function inside std::regex, where there
  # is nothing to mend; the normal build keeps that warning for our code.
  target_compile_options(lumden_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1 -O1
                         -Wno-maybe-uninitialized)
  target_link_options(lumden_warnings INTERFACE -fsanitize=address,undefined)
endif()
add_library(lumden_options INTERFACE)
target_link_libraries(lumden_options INTERFACE lumden_warnings)
target_include_directories(lumden_options INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)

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
# lumden_<layer>: a static library made of every source of its folder and its
# family folders, linking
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
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${_layer}/*.cpp)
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

# A build step (built with everything) that runs a check script of cmake/ on
# the source tree and the public tree; the build fails when the script does.
function(lumden_source_check ATarget AScript AComment)
  add_custom_target(${ATarget} ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}/src -DPUBLIC_ROOT=${PROJECT_SOURCE_DIR}/include
            -P ${PROJECT_SOURCE_DIR}/cmake/${AScript}
    COMMENT "${AComment}" VERBATIM)
endfunction()

# Fails when a file of a layer includes a header of a layer it may not use, or
# a public header includes anything but the public tree and the system's
# headers (see cmake/CheckLayerIncludes.cmake).
function(lumden_check_layer_includes)
  lumden_source_check(lumden_layer_includes CheckLayerIncludes.cmake "Checking includes across layers")
endfunction()

# Fails when a type code is compared with a number, or is a number in a case
# label, outside the tables that name the codes (see cmake/CheckTypeCodes.cmake).
function(lumden_check_type_codes)
  lumden_source_check(lumden_type_codes CheckTypeCodes.cmake "Checking that type codes are named")
endfunction()

# The public tree: the list of exports and the library's version script are
# generated from the exported declarations (cmake/GenerateExports.cmake) into
# LUMDEN_EXPORTS_DIR. They belong in include/lumden/; headers of src/ are read
# too, so that a declaration left there is still exported (hosts just cannot
# see it). Each public header is compiled alone with include/ as the only
# include root, so that it stands on its own.
set(LUMDEN_EXPORTS_DIR ${PROJECT_BINARY_DIR}/generated)
function(lumden_public_tree)
  file(GLOB _headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/lumden/*.h)
  file(GLOB_RECURSE _internal_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h)
  set(_dir ${LUMDEN_EXPORTS_DIR})
  add_custom_command(OUTPUT ${_dir}/lumden.map ${_dir}/lumden.exports ${_dir}/lumden.classes
    COMMAND ${CMAKE_COMMAND} -DOUTPUT_DIR=${_dir} "-DHEADERS=${_headers};${_internal_headers}"
            -P ${PROJECT_SOURCE_DIR}/cmake/GenerateExports.cmake
    DEPENDS ${_headers} ${_internal_headers} ${PROJECT_SOURCE_DIR}/cmake/GenerateExports.cmake
    COMMENT "Reading the exports of the public headers" VERBATIM)
  add_custom_target(lumden_exports DEPENDS ${_dir}/lumden.map ${_dir}/lumden.exports ${_dir}/lumden.classes)

  set(_units "")
  foreach(_header IN LISTS _headers)
    get_filename_component(_name ${_header} NAME_WE)
    file(CONFIGURE OUTPUT ${_dir}/public_headers/${_name}.cpp CONTENT "#include \"lumden/${_name}.h\"\n")
    list(APPEND _units ${_dir}/public_headers/${_name}.cpp)
  endforeach()
  add_library(lumden_public_headers_check OBJECT ${_units})
  target_include_directories(lumden_public_headers_check PRIVATE ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(lumden_public_headers_check PRIVATE lumden_warnings)
endfunction()

# The sources of a test program compiled in units of up to
# LUMDEN_TEST_UNIT_SIZE test files each (in path order): every test file of a
# program includes much the same headers and instantiates much the same
# GoogleTest templates, which a unit compiles once for all its files. Each
# file stays in a namespace of its own inside its unit (cmake/TestUnit.cmake
# writes the units when their files change), so that files may define the
# same names as they may in programs of one file each. Sets <out_var> to the
# units, or to the sources themselves when the size is 1.
set(LUMDEN_TEST_UNIT_SIZE 8 CACHE STRING "Test sources compiled together in one unit (1: each alone)")
function(lumden_test_units out_var name)
  if(LUMDEN_TEST_UNIT_SIZE LESS_EQUAL 1)
    set(${out_var} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  # Only test files (*_test.cpp) share units: a helper source defines what a
  # header declares, outside any namespace of its own, and is compiled alone.
  set(_sources ${ARGN})
  set(_alone ${ARGN})
  list(FILTER _sources INCLUDE REGEX "_test\\.cpp$")
  list(FILTER _alone EXCLUDE REGEX "_test\\.cpp$")
  list(SORT _sources)
  set(_units "")
  set(_part "")
  list(LENGTH _sources _left)
  foreach(_source IN LISTS _sources)
    list(APPEND _part ${_source})
    list(LENGTH _part _taken)
    math(EXPR _left "${_left} - 1")
    if(_taken EQUAL LUMDEN_TEST_UNIT_SIZE OR _left EQUAL 0)
      list(LENGTH _units _index)
      set(_unit ${CMAKE_CURRENT_BINARY_DIR}/${name}_units/unit_${_index}.cpp)
      add_custom_command(OUTPUT ${_unit}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_unit} -DTESTS_DIR=${PROJECT_SOURCE_DIR}/tests "-DSOURCES=${_part}"
                -P ${PROJECT_SOURCE_DIR}/cmake/TestUnit.cmake
        DEPENDS ${_part} ${PROJECT_SOURCE_DIR}/cmake/TestUnit.cmake
        COMMENT "Writing unit ${_index} of ${name}" VERBATIM)
      list(APPEND _units ${_unit})
      set(_part "")
    endif()
  endforeach()
  # A test's fixture class in an anonymous namespace is a base of the test
  # classes; the warning about that is meant for headers, which is what the
  # files of a unit are to the compiler.
  set_source_files_properties(${_units} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  set(${out_var} ${_units} ${_alone} PARENT_SCOPE)
endfunction()

# A test program per folder of tests/, run through CTest. Test names are the
# suites' own (name generators), never a dump of the parameter's bytes.
function(lumden_test_folder name dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  lumden_test_units(_sources ${name} ${_sources})
  add_executable(${name} ${_sources} ${PROJECT_SOURCE_DIR}/tests/support/private_tmpdir.cpp)
  target_link_libraries(${name} PRIVATE lumden_options GTest::gtest GTest::gmock GTest::gtest_main ${ARGN})
  # The helpers shared by every test folder: #include "support/...".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # The fixtures of a test folder stay at its top, shared by its family folders.
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "LUMDEN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
