# House rule: every C++ file of the game, its engine, tests, tools and
# benchmarks is formatted to .clang-format by the pinned clang-format.
#   cmake -DROOT=<source tree> -DCLANG_FORMAT=<program> -P FormatCheck.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "format check: the pinned clang-format is missing; tools/deps.sh installs it")
endif()
set(files "")
foreach(top engine src tests tools bench)
  file(GLOB_RECURSE found "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp")
  list(APPEND files ${found})
endforeach()
list(SORT files)
list(LENGTH files count)
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
                WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE status ERROR_VARIABLE complaints)
if(NOT status EQUAL 0)
  message("${complaints}")
  message(FATAL_ERROR "format check: files differ from .clang-format; run clang-format -i on them")
endif()
message(STATUS "format check: ${count} files follow .clang-format")
