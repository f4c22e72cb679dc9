# What "cmake --install BUILD [--prefix DIR]" puts under the prefix, as for any
# Linux library: the library with its SONAME links, the public tree, the
# pkg-config file lumden.pc (hosts build with `pkg-config --cflags --libs
# lumden`) and the CMake package (find_package(lumden CONFIG) and the target
# lumden::lumden), the installer lumden-install with its manual page, and
# what the installer copies into each installation (the plug-ins, the message
# catalogues, the schema, the resources).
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
# Its manual page, share/man/man1/lumden-install.1, the text of its --help
# (tools/installer_manual.cpp).
install(FILES ${LUMDEN_INSTALLER_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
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

# The guide for host developers, share/doc/lumden/host-guide.md
# (docs/host-guide.md with the listings of the example beside it, which
# cmake/HostGuide.cmake takes from its source whenever either changes), the
# folder's README.md (docs/installed-readme.md), and the example itself, a
# host that builds from the prefix alone.
set(_guide_sources ${PROJECT_SOURCE_DIR}/docs/host-guide.md ${PROJECT_SOURCE_DIR}/examples/first_host/first_host.cpp)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/host-guide.md
  COMMAND ${CMAKE_COMMAND} -DGUIDE=${PROJECT_SOURCE_DIR}/docs/host-guide.md
          -DEXAMPLE=${PROJECT_SOURCE_DIR}/examples/first_host/first_host.cpp -DOUTPUT=${PROJECT_BINARY_DIR}/host-guide.md
          -P ${PROJECT_SOURCE_DIR}/cmake/HostGuide.cmake
  DEPENDS ${_guide_sources} ${PROJECT_SOURCE_DIR}/cmake/HostGuide.cmake
  COMMENT "Writing the host guide with the example's listings" VERBATIM)
add_custom_target(lumden_host_guide ALL DEPENDS ${PROJECT_BINARY_DIR}/host-guide.md)
install(FILES ${PROJECT_BINARY_DIR}/host-guide.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/lumden
        COMPONENT lumden_host_guide)
# What the folder holds, and where the rest is.
install(FILES ${PROJECT_SOURCE_DIR}/docs/installed-readme.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/lumden
        RENAME README.md COMPONENT lumden_host_guide)
install(FILES ${PROJECT_SOURCE_DIR}/examples/first_host/CMakeLists.txt
              ${PROJECT_SOURCE_DIR}/examples/first_host/first_host.cpp
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/lumden/examples COMPONENT lumden_host_guide)
