# The message catalogues. French texts are the message identifiers, written
# once in the sources through Tr() (and Tr_Noop() for texts kept in tables):
#   - the target lumden_pot extracts them with xgettext into po/default.pot
#     (run it after adding or changing a text, then update each po/<code>.po);
#   - every po/<code>.po is compiled by msgfmt -c (formats, header, domain checked) into
#     <build>/locale/<code>/LC_MESSAGES/default.mo, which lumden-install
#     copies into an installation's locale/ folder;
#   - the test Catalogs.EveryMessageIsTranslated checks that each catalogue
#     translates every text of the sources.
find_program(LUMDEN_XGETTEXT xgettext REQUIRED)
find_program(LUMDEN_MSGFMT msgfmt REQUIRED)

set(LUMDEN_LOCALE_DIR ${PROJECT_BINARY_DIR}/locale)
set(LUMDEN_XGETTEXT_OPTIONS --language=C++ --from-code=UTF-8 --keyword --keyword=Tr --keyword=Tr_Noop
    --sort-output --add-location=file --package-name=LUMDEN --msgid-bugs-address=none)

file(GLOB_RECURSE _lumden_text_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
list(SORT _lumden_text_sources)
# Paths relative to the source tree, so that the template names files the same way everywhere.
set(_lumden_relative_sources "")
foreach(_file IN LISTS _lumden_text_sources)
  file(RELATIVE_PATH _relative ${PROJECT_SOURCE_DIR} ${_file})
  list(APPEND _lumden_relative_sources ${_relative})
endforeach()
set(LUMDEN_TEXT_SOURCES ${_lumden_relative_sources} CACHE INTERNAL "sources holding Tr() texts")

add_custom_target(lumden_pot
  COMMAND ${LUMDEN_XGETTEXT} ${LUMDEN_XGETTEXT_OPTIONS} -o po/default.pot ${_lumden_relative_sources}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Extracting the messages into po/default.pot"
  VERBATIM)

file(GLOB _lumden_po_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(_lumden_mo_files "")
set(LUMDEN_CATALOG_CODES "" CACHE INTERNAL "languages with a catalogue")
foreach(_po IN LISTS _lumden_po_files)
  get_filename_component(_code ${_po} NAME_WE)
  set(_mo ${LUMDEN_LOCALE_DIR}/${_code}/LC_MESSAGES/default.mo)
  add_custom_command(OUTPUT ${_mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMDEN_LOCALE_DIR}/${_code}/LC_MESSAGES
    COMMAND ${LUMDEN_MSGFMT} -c -o ${_mo} ${_po}
    DEPENDS ${_po}
    COMMENT "Compiling the ${_code} catalogue"
    VERBATIM)
  list(APPEND _lumden_mo_files ${_mo})
  set(LUMDEN_CATALOG_CODES ${LUMDEN_CATALOG_CODES} ${_code} CACHE INTERNAL "languages with a catalogue")
endforeach()
add_custom_target(lumden_catalogs ALL DEPENDS ${_lumden_mo_files})
