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

# A layer is a static library made of every source of its folder; it links only
# the layers below it, so an upward include fails at link time.
function(lumden_layer name dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${_sources})
  target_link_libraries(${name} PUBLIC lumden_options ${ARGN})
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
