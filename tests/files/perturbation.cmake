# SPDX-License-Identifier: GPL-3.0-or-later
# Reads every picture twice, each time with fresh memory filled with another
# byte, and fails when the two readings differ.
#   cmake -DOUTIL=... -DDOSSIERS="a|b" -DASAN=ON|OFF -P perturbation.cmake
string(REPLACE "|" ";" dossiers "${DOSSIERS}")
foreach(octet 85 170)
  if(ASAN)
    # ASan's own allocator: MALLOC_PERTURB_ does not reach it.
    set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:malloc_fill_byte=${octet}:max_malloc_fill_size=1073741824")
  else()
    set(ENV{MALLOC_PERTURB_} ${octet})
  endif()
  execute_process(COMMAND ${OUTIL} ${dossiers} OUTPUT_VARIABLE sortie RESULT_VARIABLE resultat)
  if(NOT resultat EQUAL 0)
    message(FATAL_ERROR "${OUTIL} failed (${resultat})")
  endif()
  set(sortie_${octet} "${sortie}")
endforeach()
if(NOT sortie_85 STREQUAL sortie_170)
  message(FATAL_ERROR "pictures differ with the memory's filling:\n--- 85\n${sortie_85}\n--- 170\n${sortie_170}")
endif()
string(REGEX REPLACE "[^\n]" "" lignes "${sortie_85}")
string(LENGTH "${lignes}" n)
message(STATUS "${n} files read the same twice")
