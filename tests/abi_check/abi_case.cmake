# One case of the ABI check (cmake/CheckAbi.cmake) against a baseline of the
# unchanged tree (BASELINE_DIR, made by the test Abi.ABaselineOfTheTree): the
# public tree or the baseline is copied and changed as the case says, the
# check runs on the copy, and its verdict must be the case's. A case about a
# declaration the tree does not hold first adds it to the copy and makes the
# baseline from that.
#   cmake -DCASE=<name> -DCHECK=<CheckAbi.cmake> -DLIBRARY=... -DINCLUDE_DIR=... -DBASELINE_DIR=...
#         -DSUPPRESSIONS=... -DWORK_DIR=... -DCXX=... [-DCXX_ID=...] -P abi_case.cmake
cmake_minimum_required(VERSION 3.25)

# Each case: the file changed (a public header, or the baseline's symbols),
# the text replaced and what replaces it, extra flags of the probe, and the
# verdict: "passes" or a pattern of the refusal; the _tree_ ones, when set,
# change the headers the baseline is made from.
set(_probe_flags "")
if(CASE STREQUAL "AGrownRecordIsRefused")
  # A model library built against the smaller record reads its inputs with the wrong stride.
  set(_file include/lumden/var_rec.h)
  set(_from "  std::shared_ptr<IOut> VInterface;\n")
  set(_to "  std::shared_ptr<IOut> VInterface;\n  int32_t VAdded = 0;\n")
  set(_verdict "type size changed from 832 to 896 .*'int32_t VAdded'.*changed under the same SONAME")
elseif(CASE STREQUAL "AChangedSignatureIsRefused")
  # A C name keeps its symbol whatever its arguments: only the types tell,
  # an argument of the standard library's types too.
  set(_file include/lumden/models.h)
  set(_from "Get_Model_Application(int32_t AID);")
  set(_to "Get_Model_Application(int64_t AID);")
  set(_file2 include/lumden/data_files.h)
  set(_from2 "Publish_File(int32_t AID_Attribute, int32_t AID_Object, const std::string& APath);")
  set(_to2 "Publish_File(int32_t AID_Attribute, int32_t AID_Object, std::string_view APath);")
  # (The probe's pointer loses its ABI tag with the std::string: abidiff sees it removed.)
  set(_verdict "Removed variable.*lumden_abi::Publish_File.*lumden_abi::Get_Model_Application' was changed.*changed under the same SONAME")
elseif(CASE STREQUAL "AnotherStandardParameterTypeIsRefused")
  # One standard type for another: the compiler's standard library is left
  # out of the comparison, which standard type a declaration names is not.
  set(_file include/lumden/data_reader.h)
  set(_from "Create_Data_String(int32_t AID_Attribute, int32_t AID_Object, const std::string& AValue);")
  set(_to "Create_Data_String(int32_t AID_Attribute, int32_t AID_Object, const std::u16string& AValue);")
  set(_verdict "lumden_abi::Create_Data_String' was changed.*parameter 3 of type 'const std::string&' changed.*'const std::string' changed to 'const std::u16string'.*changed under the same SONAME")
elseif(CASE STREQUAL "AnotherStandardReturnTypeIsRefused")
  set(_file include/lumden/korval_settings.h)
  set(_from "LUMDEN_EXPORT std::string Get_Default_Language_Code();")
  set(_to "LUMDEN_EXPORT std::u16string Get_Default_Language_Code();")
  set(_verdict "lumden_abi::Get_Default_Language_Code' was changed.*return type changed: typedef name changed from std::string to std::u16string.*changed under the same SONAME")
elseif(CASE STREQUAL "AnotherStandardMemberTypeIsRefused")
  # Of the same size, and still built from a shared_ptr: only the type's name tells.
  set(_file include/lumden/var_rec.h)
  set(_from "  std::shared_ptr<IOut> VInterface;\n")
  set(_to "  std::weak_ptr<IOut> VInterface;\n")
  set(_verdict "type of 'std::shared_ptr<IOut> VInterface' changed: type name changed from 'std::shared_ptr<IOut>' to 'std::weak_ptr<IOut>'.*changed under the same SONAME")
elseif(CASE STREQUAL "AReferenceOrPointerToAnotherStandardTypeIsRefused")
  # abidiff names a type built on a standard one after it: a reference that is
  # not const, a pointer, the type of a method returning one. The virtual
  # operation's symbol does not say what it returns.
  set(_file include/lumden/write_data.h)
  set(_from "LUMDEN_EXPORT void Write_Data(std::string& AMessage,")
  set(_to "LUMDEN_EXPORT void Write_Data(std::u16string& AMessage,")
  set(_file2 include/lumden/object_paths.h)
  set(_from2 "  virtual std::vector<int32_t>* Get_arr_ID();\n")
  set(_to2 "  virtual std::vector<int64_t>* Get_arr_ID();\n")
  set(_verdict "TPath::Get_arr_ID\\(\\)' has some sub-type changes: return type changed: in pointed to type 'class std::vector<int, std::allocator<int> >': type name changed from 'std::vector<int, std::allocator<int> >' to 'std::vector<long int, std::allocator<long int> >'.*lumden_abi::Write_Data' was changed.*parameter 1 of type 'std::string&' changed: in referenced type 'typedef std::string': typedef name changed from std::string to std::u16string.*changed under the same SONAME")
elseif(CASE STREQUAL "AnotherStandardTypedefOfTheSameLayoutIsRefused")
  # The baseline holds a member and a C export's parameter of one duration,
  # the tree another of the same size: abidiff calls that harmless.
  set(_tree_file include/lumden/statistics.h)
  set(_tree_from "#include <cstdint>\n")
  set(_tree_to "#include <chrono>\n#include <cstdint>\n")
  set(_tree_file2 include/lumden/statistics.h)
  set(_tree_from2 "  std::optional<uint64_t> Random_Seed;\n")
  set(_tree_to2 "${_tree_from2}  std::chrono::milliseconds Abi_Check_Duration;\n")
  set(_tree_file3 include/lumden/statistics.h)
  set(_tree_from3 "TEvaluation_Method AMethod, bool AEvaluate_Known_Objects);\n")
  set(_tree_to3 "${_tree_from3}LUMDEN_EXPORT int32_t Abi_Check_Wait(std::chrono::milliseconds ADuration);\n")
  set(_file include/lumden/statistics.h)
  set(_from "std::chrono::milliseconds")
  set(_to "std::chrono::microseconds")
  set(_verdict "a change abidiff calls harmless.*lumden_abi::Abi_Check_Wait' was changed.*parameter 1 of type 'typedef std::chrono::milliseconds' changed: typedef name changed from std::chrono::milliseconds to std::chrono::microseconds underlying type 'struct std::chrono::duration<long int, std::ratio<1, 1000> >' changed: type name changed from 'std::chrono::duration<long int, std::ratio<1, 1000> >' to 'std::chrono::duration<long int, std::ratio<1, 1000000> >'.*class TSt_Evaluation.*type of 'std::chrono::milliseconds Abi_Check_Duration' changed.*changed under the same SONAME")
elseif(CASE STREQUAL "ARemovedFunctionIsRefused")
  # The baseline holds a function that the library no longer exports.
  set(_file baseline/lumden.symbols.abi)
  set(_from "  <elf-function-symbols>\n")
  set(_to "${_from}    <elf-symbol name='Abi_Check_Removed' type='func-type' binding='global-binding' visibility='default-visibility' is-defined='yes'/>\n")
  set(_verdict "The symbols: an incompatible change.*Abi_Check_Removed.*changed under the same SONAME")
elseif(CASE STREQUAL "AdditionsPass")
  # A function, a type, an enumerator at the end of its enumeration, a non-virtual member.
  set(_file include/lumden/models.h)
  set(_from "LUMDEN_EXPORT TMA_Model_Application* Get_Model_Application(int32_t AID);\n")
  set(_to "${_from}LUMDEN_EXPORT int32_t Abi_Check_Added(int32_t AID);\nstruct LUMDEN_API TAbi_Check_Added {\n  int32_t iAdded = 0;\n};\n")
  set(_file2 include/lumden/model_events.h)
  set(_from2 "  eOn_Advanced_Creation\n")
  set(_to2 "  eOn_Advanced_Creation, eAbi_Check_Added\n")
  set(_file3 include/lumden/selection.h)
  set(_from3 "  virtual TObjectList* Get_OL_Notes_E();\n")
  set(_to3 "  virtual TObjectList* Get_OL_Notes_E();\n  int32_t Abi_Check_Added();\n")
  set(_verdict passes)
elseif(CASE STREQUAL "AnotherDebugFormatPasses")
  # The same headers, described by the compiler otherwise (optimised, DWARF 4).
  set(_probe_flags "-O2 -gdwarf-4")
  set(_verdict passes)
elseif(CASE STREQUAL "AChangeInsideTheStandardTypesPasses")
  # The baseline was written with another standard library, one whose
  # allocators derive from a base of another name (as libstdc++ has renamed
  # it before): std::allocator<...> is not what LUMDEN names, the containers
  # that hold it keep their names and sizes.
  set(_file baseline/lumden.types.abi)
  set(_from "__new_allocator&lt;")
  set(_to "__allocator_base&lt;")
  set(_verdict passes)
elseif(CASE STREQUAL "ARaisedSOVERSIONAsksForANewBaseline")
  # The baseline is of an earlier SONAME.
  set(_file baseline/lumden.symbols.abi)
  set(_from "soname='liblumden.so.")
  set(_to "soname='liblumden.so.0.")
  set(_verdict "The library is liblumden\\.so\\.[0-9]+, its baseline .* liblumden\\.so\\.0\\.[0-9]+'s: a SOVERSION raised on purpose takes a new baseline")
else()
  message(FATAL_ERROR "No ABI case ${CASE}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${INCLUDE_DIR}/ DESTINATION ${WORK_DIR}/include)
file(COPY ${BASELINE_DIR}/ DESTINATION ${WORK_DIR}/baseline)
# Replaces, in the copy, the texts of the variables named <prefix>file,
# <prefix>from and <prefix>to, then of those ending in 2 and 3.
function(change_copy _prefix)
  foreach(_n "" 2 3)
    set(_path "${${_prefix}file${_n}}")
    set(_old "${${_prefix}from${_n}}")
    if(NOT _path)
      continue()
    endif()
    file(READ ${WORK_DIR}/${_path} _text)
    string(FIND "${_text}" "${_old}" _at)
    if(_at LESS 0)
      message(FATAL_ERROR "${_path} no longer holds the text the case ${CASE} changes: \"${_old}\"")
    endif()
    string(REPLACE "${_old}" "${${_prefix}to${_n}}" _text "${_text}")
    file(WRITE ${WORK_DIR}/${_path} "${_text}")
  endforeach()
endfunction()
if(_tree_file)
  change_copy(_tree_)
  execute_process(COMMAND ${CMAKE_COMMAND} -DMODE=renew -DLIBRARY=${LIBRARY} -DINCLUDE_DIR=${WORK_DIR}/include
                          -DBASELINE_DIR=${WORK_DIR}/baseline -DWORK_DIR=${WORK_DIR}/tree -DCXX=${CXX}
                          -DCXX_ID=${CXX_ID} -P ${CHECK}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "The baseline of the case ${CASE}'s tree could not be made:\n${_out}${_err}")
  endif()
endif()
change_copy(_)

execute_process(COMMAND ${CMAKE_COMMAND} -DLIBRARY=${LIBRARY} -DINCLUDE_DIR=${WORK_DIR}/include
                        -DBASELINE_DIR=${WORK_DIR}/baseline -DSUPPRESSIONS=${SUPPRESSIONS}
                        -DWORK_DIR=${WORK_DIR}/check -DCXX=${CXX} -DCXX_ID=${CXX_ID} "-DPROBE_FLAGS=${_probe_flags}"
                        -P ${CHECK}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
# CMake folds a message's long lines: the verdict is matched on one line.
string(REGEX REPLACE "\n *" " " _said "${_out}${_err}")
if(_verdict STREQUAL "passes")
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "The check refused the case ${CASE}:\n${_out}${_err}")
  endif()
elseif(_rc EQUAL 0)
  message(FATAL_ERROR "The check let the case ${CASE} pass:\n${_out}${_err}")
elseif(NOT _said MATCHES "${_verdict}")
  message(FATAL_ERROR "The check refused the case ${CASE} otherwise than expected (${_verdict}):\n${_out}${_err}")
endif()
message(STATUS "${CASE}: as expected\n${_out}${_err}")
file(REMOVE_RECURSE ${WORK_DIR})
