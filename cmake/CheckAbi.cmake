# Compares the ABI of the built library with its baseline (abi/), or renews
# the baseline (docs/abi.md):
#   cmake -DLIBRARY=<liblumden.so.N...> -DINCLUDE_DIR=<include/> -DBASELINE_DIR=<abi/>
#         -DWORK_DIR=<dir> -DCXX=<c++> [-DCXX_ID=GNU|Clang] [-DPROBE_FLAGS="..."]
#         [-DSUPPRESSIONS=<file>] [-DMODE=check|renew] -P CheckAbi.cmake
# Two corpora, each written by abidw and compared by abidiff:
# - lumden.symbols.abi: the library's exported symbols, read from a copy of it
#   without debugging sections, so that the build's debug level (-g1 or -g)
#   does not matter;
# - lumden.types.abi: the public tree's types and the type of every exported
#   function, from a probe: a small shared object compiled here with full
#   debug information from a source that includes every public header and
#   holds, for each exported function, a pointer of its type and, for each
#   type the headers declare at namespace scope, a pointer to it. The library
#   itself keeps the build's debug level.
# Additions (new functions, types, enumerators, non-virtual members) are
# compatible and pass. Any other change abidiff reports fails, whether abidiff
# calls it incompatible (a removed function, a moved virtual) or leaves it to
# review (a record that grew, a changed signature), and so does a type made
# another of the same layout, which abidiff counts as harmless: such a change
# raises the SOVERSION. A library whose SONAME is not the baseline's fails
# until the baseline is renewed (MODE=renew, in the change that raises it).
# SUPPRESSIONS (default BASELINE_DIR/lumden.abignore) keeps out what only the
# compiler and its standard library change inside their own types, not which
# of them a public declaration names.
cmake_minimum_required(VERSION 3.25)
foreach(_var LIBRARY INCLUDE_DIR BASELINE_DIR WORK_DIR CXX)
  if(NOT ${_var})
    message(FATAL_ERROR "${_var} is not set")
  endif()
endforeach()
if(NOT MODE)
  set(MODE check)
endif()
if(NOT SUPPRESSIONS)
  set(SUPPRESSIONS ${BASELINE_DIR}/lumden.abignore)
endif()
foreach(_tool abidw abidiff objcopy)
  string(TOUPPER ${_tool} _var)
  find_program(${_var} ${_tool})
  if(NOT ${_var})
    message(FATAL_ERROR "${_tool} is missing: scripts/setup installs it (abigail-tools, binutils)")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/RunOrFail.cmake)

# abidw without what differs between machines and builds only: paths, source
# locations, the libraries needed; type identifiers from the types
# themselves, so that a renewed baseline differs only where the ABI does.
set(_abidw ${ABIDW} --no-corpus-path --no-comp-dir-path --no-show-locs --no-elf-needed --drop-undefined-syms
           --type-id-style hash)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# The exported symbols.
run(${OBJCOPY} --strip-debug ${LIBRARY} ${WORK_DIR}/lumden.so)
run(${_abidw} ${WORK_DIR}/lumden.so --out-file ${WORK_DIR}/lumden.symbols.abi)

function(soname_of _file _out)
  file(STRINGS ${_file} _head LIMIT_COUNT 1)
  if(_head MATCHES "soname='([^']*)'")
    set(${_out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${_out} "(none)" PARENT_SCOPE)
  endif()
endfunction()
soname_of(${WORK_DIR}/lumden.symbols.abi _soname)

# A new SONAME takes a new baseline: the old one says nothing about it.
if(MODE STREQUAL "check")
  soname_of(${BASELINE_DIR}/lumden.symbols.abi _baseline_soname)
  if(NOT _soname STREQUAL _baseline_soname)
    message(FATAL_ERROR "The library is ${_soname}, its baseline ${BASELINE_DIR} ${_baseline_soname}'s: "
                        "a SOVERSION raised on purpose takes a new baseline "
                        "(cmake --build BUILD --target lumden_abi_baseline, docs/abi.md)")
  endif()
endif()

# The probe's source: the exports as GenerateExports.cmake reads them, and
# each type declared at the start of a line of a public header (nested types
# come with their enclosing one).
file(GLOB _headers ${INCLUDE_DIR}/lumden/*.h)
# (Not through run(), whose arguments would split the list of headers.)
execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT_DIR=${WORK_DIR}/exports "-DHEADERS=${_headers}"
                        -P ${CMAKE_CURRENT_LIST_DIR}/GenerateExports.cmake
                RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "The exports of ${INCLUDE_DIR} could not be read:\n${_err}")
endif()
file(STRINGS ${WORK_DIR}/exports/lumden.exports _functions REGEX "^[A-Za-z_]")
set(_includes "")
set(_types "")
foreach(_header IN LISTS _headers)
  get_filename_component(_name ${_header} NAME)
  string(APPEND _includes "#include \"lumden/${_name}\"\n")
  file(READ ${_header} _text)
  string(REPLACE ";" "<semicolon>" _text "${_text}")
  string(REPLACE "[" "<" _text "${_text}")
  string(REPLACE "]" ">" _text "${_text}")
  string(REPLACE "\n" ";" _lines "${_text}")
  set(_previous "")
  foreach(_line IN LISTS _lines)
    if(_previous MATCHES "^template")
      # A template is not a type by its name alone.
    elseif(_line MATCHES "^(class|struct|union|enum)([ \t]+class)?[ \t]+(LUMDEN_API[ \t]+)?([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND _types ${CMAKE_MATCH_4})
    elseif(_line MATCHES "^using[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*=")
      list(APPEND _types ${CMAKE_MATCH_1})
    elseif(_line MATCHES "^typedef[^(]*\\([ \t]*\\*[ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\)")
      list(APPEND _types ${CMAKE_MATCH_1})
    elseif(_line MATCHES "^typedef[^(]*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*)[ \t]*<semicolon>")
      list(APPEND _types ${CMAKE_MATCH_1})
    endif()
    set(_previous "${_line}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _functions)
list(REMOVE_DUPLICATES _types)
set(_probe "// Written by cmake/CheckAbi.cmake for abidw: every public type and the type of every exported function.\n")
string(APPEND _probe "${_includes}\nnamespace lumden_abi {\n")
foreach(_function IN LISTS _functions)
  string(APPEND _probe "decltype(&::${_function}) ${_function} = nullptr;\n")
endforeach()
foreach(_type IN LISTS _types)
  string(APPEND _probe "::${_type}* ${_type} = nullptr;\n")
endforeach()
string(APPEND _probe "}  // namespace lumden_abi\n")
file(WRITE ${WORK_DIR}/abi_probe.cpp "${_probe}")

# Full debug information, every class described where it is used (not only
# where its vtable is); no optimisation, which the probe does not need.
if(CXX_ID STREQUAL "Clang")
  set(_class_debug -fstandalone-debug)
else()
  set(_class_debug -femit-class-debug-always)
endif()
separate_arguments(_probe_flags UNIX_COMMAND "${PROBE_FLAGS}")
run(${CXX} -std=c++20 -fPIC -shared -g -O0 ${_class_debug} ${_probe_flags} -I${INCLUDE_DIR}
    ${WORK_DIR}/abi_probe.cpp -o ${WORK_DIR}/abi_probe.so)
run(${_abidw} ${WORK_DIR}/abi_probe.so --out-file ${WORK_DIR}/lumden.types.abi)

if(MODE STREQUAL "renew")
  file(MAKE_DIRECTORY ${BASELINE_DIR})
  file(COPY ${WORK_DIR}/lumden.symbols.abi ${WORK_DIR}/lumden.types.abi DESTINATION ${BASELINE_DIR})
  message(STATUS "The ABI baseline of ${_soname} is now in ${BASELINE_DIR}")
  return()
endif()

# abidiff's status is a set of bits: 1 an error, 2 a wrong use, 4 a change,
# 8 an incompatible change. Added symbols are left out (compatible).
function(abidiff_corpus _corpus)
  execute_process(COMMAND ${ABIDIFF} --no-default-suppression --suppressions ${SUPPRESSIONS} --no-added-syms
                          --no-show-locs ${ARGN} ${BASELINE_DIR}/lumden.${_corpus}.abi ${WORK_DIR}/lumden.${_corpus}.abi
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc MATCHES "^[0-9]+$")
    message(FATAL_ERROR "abidiff did not run: ${_rc}\n${_err}")
  endif()
  math(EXPR _failed "${_rc} & 3")
  if(_failed)
    message(FATAL_ERROR "abidiff failed on the ${_corpus} (${_rc}):\n${_out}${_err}")
  endif()
  set(ABIDIFF_STATUS ${_rc} PARENT_SCOPE)
  set(ABIDIFF_OUTPUT "${_out}" PARENT_SCOPE)
endfunction()
set(_changes "")
foreach(_corpus symbols types)
  abidiff_corpus(${_corpus})
  math(EXPR _incompatible "${ABIDIFF_STATUS} & 8")
  math(EXPR _changed "${ABIDIFF_STATUS} & 4")
  if(_incompatible)
    string(APPEND _changes "The ${_corpus}: an incompatible change\n${ABIDIFF_OUTPUT}\n")
  elseif(_changed)
    string(APPEND _changes "The ${_corpus}: a change that may break binaries built against the baseline\n${ABIDIFF_OUTPUT}\n")
  endif()
endforeach()
# abidiff files a type made another of the same layout among its harmless
# changes, and leaves it out of its status, when nothing inside changes size:
# std::chrono::milliseconds made std::chrono::microseconds (a typedef renamed
# over a duration of another period). A host built against the baseline would
# pass or read another type than the library's. Its report of the harmless
# changes says "type name changed" for each record, enumeration or basic type
# replaced; additions, a renamed member or a typedef renamed over the same
# type say otherwise and pass.
if(NOT _changes)
  abidiff_corpus(types --harmless)
  if(ABIDIFF_OUTPUT MATCHES "type name changed from")
    string(APPEND _changes "The types: a type made another of the same layout (a change abidiff calls harmless)\n"
                           "${ABIDIFF_OUTPUT}\n")
  endif()
endif()
if(_changes)
  message(FATAL_ERROR "${_changes}The ABI of ${_soname} changed under the same SONAME: raise LUMDEN_SOVERSION "
                      "(src/CMakeLists.txt) and renew the baseline ${BASELINE_DIR} (docs/abi.md)")
endif()
message(STATUS "The ABI of ${_soname} keeps its baseline ${BASELINE_DIR} (additions aside)")
