# What "cmake --install BUILD [--prefix DIR]" puts under the prefix, as for any
# Linux library: the library with its SONAME links, the public tree, the
# pkg-config file lumden.pc (hosts build with `pkg-config --cflags --libs
# lumden`) and the CMake package (find_package(lumden CONFIG) and the target
# lumden::lumden), the installer lumden-install, and what the installer copies
# into each installation (the plug-ins, the message catalogues, the schema,
# the resources).
install(TARGETS lumden EXPORT lumdenTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/lumden DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")

file(RELATIVE_PATH LUMDEN_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/+$" "" LUMDEN_PC_TO_PREFIX "${LUMDEN_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/lumden.pc.in ${PROJECT_BINARY_DIR}/lumden.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/lumden.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The CMake package, relocatable like lumden.pc; its version is the API's, as
# lumden.pc's, and a request for an earlier 3.x accepts it.
include(CMakePackageConfigHelpers)
set(_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/lumden)
install(EXPORT lumdenTargets NAMESPACE lumden:: DESTINATION ${_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/lumdenConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/lumdenConfig.cmake ${PROJECT_BINARY_DIR}/lumdenConfigVersion.cmake
        DESTINATION ${_cmake_dir})

install(TARGETS lumden-install RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(_plugins lumden_cipher_plugin lumden_ldap_plugin)
if(TARGET lumden_office_plugin)
  list(APPEND _plugins lumden_office_plugin)
endif()
install(TARGETS ${_plugins} LIBRARY DESTINATION ${LUMDEN_INSTALL_PLUGINDIR})
install(DIRECTORY ${LUMDEN_LOCALE_DIR}/ DESTINATION ${LUMDEN_INSTALL_DATADIR}/locale)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/db/schema/ DESTINATION ${LUMDEN_INSTALL_DATADIR}/schema)
# The resources without the scripts and Basic sources they are made from.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${LUMDEN_INSTALL_DATADIR}/resources
        PATTERN "*.py" EXCLUDE PATTERN "*.bas" EXCLUDE PATTERN "README.md" EXCLUDE)

# The guide for host developers, share/doc/lumden/host-guide.md: the README's
# host section ("## Building a host" up to the next section), taken again
# whenever the README changes, so that the two never differ.
file(READ ${PROJECT_SOURCE_DIR}/README.md _readme)
string(FIND "${_readme}" "\n## Building a host\n" _start)
if(_start EQUAL -1)
  message(FATAL_ERROR "README.md has no section \"## Building a host\" for the host guide")
endif()
math(EXPR _start "${_start} + 1")
string(SUBSTRING "${_readme}" ${_start} -1 _guide)
string(FIND "${_guide}" "\n## " _end)
if(NOT _end EQUAL -1)
  math(EXPR _end "${_end} + 1")
  string(SUBSTRING "${_guide}" 0 ${_end} _guide)
endif()
file(WRITE ${PROJECT_BINARY_DIR}/host-guide.md.new "# LUMDEN for host developers\n\n${_guide}")
configure_file(${PROJECT_BINARY_DIR}/host-guide.md.new ${PROJECT_BINARY_DIR}/host-guide.md COPYONLY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
install(FILES ${PROJECT_BINARY_DIR}/host-guide.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/lumden
        COMPONENT lumden_host_guide)
