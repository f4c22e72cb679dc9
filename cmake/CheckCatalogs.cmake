# Checks that every catalogue of PO_DIR translates every text that xgettext
# finds in the sources (SOURCES, relative to SOURCE_ROOT), with no text left
# untranslated or fuzzy: cmake -DSOURCE_ROOT=... -DPO_DIR=... -DWORK_DIR=...
# -DSOURCES=a;b -P CheckCatalogs.cmake
find_program(XGETTEXT xgettext REQUIRED)
find_program(MSGCMP msgcmp REQUIRED)
find_program(MSGATTRIB msgattrib REQUIRED)
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword --keyword=Tr --keyword=Tr_Noop --sort-output
          -o ${WORK_DIR}/extracted.pot ${SOURCES}
  WORKING_DIRECTORY ${SOURCE_ROOT} RESULT_VARIABLE _result ERROR_VARIABLE _error)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "xgettext failed: ${_error}")
endif()
file(GLOB _catalogs ${PO_DIR}/*.po)
if(NOT _catalogs)
  message(FATAL_ERROR "no catalogue in ${PO_DIR}")
endif()
foreach(_po IN LISTS _catalogs)
  execute_process(COMMAND ${MSGCMP} --use-untranslated ${_po} ${WORK_DIR}/extracted.pot
    RESULT_VARIABLE _result ERROR_VARIABLE _error)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "${_po} lacks texts of the sources:\n${_error}")
  endif()
  execute_process(COMMAND ${MSGATTRIB} --untranslated --no-obsolete ${_po} OUTPUT_VARIABLE _untranslated)
  execute_process(COMMAND ${MSGATTRIB} --only-fuzzy --no-obsolete ${_po} OUTPUT_VARIABLE _fuzzy)
  if(_untranslated MATCHES "msgid \"[^\"]" OR _fuzzy MATCHES "msgid")
    message(FATAL_ERROR "${_po} leaves texts untranslated or fuzzy:\n${_untranslated}${_fuzzy}")
  endif()
endforeach()
message(STATUS "every catalogue translates every text")
