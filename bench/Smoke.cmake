# Runs each benchmark of a program once at its smallest argument, so that the
# tests catch a benchmark that breaks, crashes or fails without timing it.
#   cmake -D program=<benchmark program> -P Smoke.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${program}" --benchmark_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${program} --benchmark_list_tests failed (${result})")
endif()

# A benchmark is its name up to the first "/" (BM_FullPaint/100); of its
# instances the one with the smallest first argument runs, the first listed
# where they tie or take none.
set(families)
string(REPLACE "\n" ";" names "${listing}")
foreach(name IN LISTS names)
  if(name STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "/.*" "" family "${name}")
  string(MAKE_C_IDENTIFIER "${family}" key)
  set(argument 0)
  if(name MATCHES "^[^/]*/([0-9]+)")
    set(argument ${CMAKE_MATCH_1})
  endif()
  if(NOT DEFINED smallest_${key})
    list(APPEND families ${key})
  elseif(NOT argument LESS smallest_${key})
    continue()
  endif()
  set(smallest_${key} ${argument})
  set(chosen_${key} "${name}")
endforeach()

if(NOT families)
  message(FATAL_ERROR "${program} lists no benchmarks")
endif()

# The filter is a regular expression: the names go in literally, and each one
# chosen must be among those run, so that a name the filter misses fails.
set(filter)
foreach(key IN LISTS families)
  string(REGEX REPLACE "([][.*+?^$(){}|\\])" "\\\\\\1" literal "${chosen_${key}}")
  list(APPEND filter "${literal}")
endforeach()
list(JOIN filter "|" filter)
set(report "${program}.smoke.json")
file(REMOVE "${report}")
execute_process(COMMAND "${program}" "--benchmark_filter=^(${filter})$" --benchmark_min_time=0
                        "--benchmark_out=${report}" --benchmark_out_format=json
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
message("${output}")
if(NOT result EQUAL 0 OR output MATCHES "ERROR OCCURRED")
  message(FATAL_ERROR "${program} failed (${result})")
endif()

file(READ "${report}" report)
string(JSON count LENGTH "${report}" benchmarks)
set(run)
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${report}" benchmarks ${i} name)
    list(APPEND run "${name}")
  endforeach()
endif()
foreach(key IN LISTS families)
  if(NOT "${chosen_${key}}" IN_LIST run)
    message(FATAL_ERROR "${program} did not run ${chosen_${key}}")
  endif()
endforeach()
