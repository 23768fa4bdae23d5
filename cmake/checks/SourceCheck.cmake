# House rules of the source tree:
# - the game's libraries compile exactly the sources the role rule gives them
#   (found recursively, so no list of folders can fall out of step);
# - the build files name no folder or file under the tree that does not exist;
# - every test program source is named snake_case_test.cpp;
# - every header opens with a comment on what it is for, or is a one-line
#   forward to a header's new home.
#   cmake -DROOT=<source tree> -DBUILT=<file of compiled sources> -P SourceCheck.cmake
cmake_minimum_required(VERSION 3.25)
include("${ROOT}/cmake/SourceRoles.cmake")
set(broken "")

# The libraries against the role rule.
tessaril_sources_by_role("${ROOT}/src" "*.cpp" sim presentation)
file(READ "${BUILT}" built)
string(REGEX MATCH "simulation=([^\n]*)" _ "${built}")
set(compiled_sim "${CMAKE_MATCH_1}")
string(REGEX MATCH "presentation=([^\n]*)" _ "${built}")
set(compiled_presentation "${CMAKE_MATCH_1}")
set(library_sim "simulation")
set(library_presentation "presentation")
foreach(role sim presentation)
  set(library "${library_${role}}")
  set(wanted "")
  foreach(path IN LISTS ${role})
    list(APPEND wanted "${ROOT}/src/${path}")
  endforeach()
  set(compiled "${compiled_${role}}")
  foreach(path IN LISTS wanted)
    if(NOT path IN_LIST compiled)
      list(APPEND broken "${path} is not compiled into the ${library} library")
    endif()
  endforeach()
  foreach(path IN LISTS compiled)
    if(NOT path IN_LIST wanted)
      list(APPEND broken "${path} is compiled into the ${library} library against the role rule")
    endif()
  endforeach()
endforeach()

# Folders and files the build files name.
file(GLOB build_files "${ROOT}/CMakeLists.txt" "${ROOT}/cmake/*.cmake")
foreach(build_file IN LISTS build_files)
  file(READ "${build_file}" text)
  string(REGEX MATCHALL "(src|engine|tests|tools|bench)(/[A-Za-z0-9_.]+)+" named "${text}")
  list(REMOVE_DUPLICATES named)
  foreach(path IN LISTS named)
    if(NOT EXISTS "${ROOT}/${path}")
      list(APPEND broken "${build_file} names ${path}, which does not exist")
    endif()
  endforeach()
endforeach()

# Test program sources.
file(GLOB_RECURSE tests RELATIVE "${ROOT}/tests" "${ROOT}/tests/*.cpp")
foreach(path IN LISTS tests)
  get_filename_component(name "${path}" NAME)
  if(NOT path MATCHES "^support/" AND NOT name MATCHES "^[a-z0-9_]+_test\\.cpp$")
    list(APPEND broken "tests/${path} is not named snake_case_test.cpp")
  endif()
endforeach()

# Headers open with what they are for.
set(headers "")
foreach(top engine src tests tools bench)
  file(GLOB_RECURSE found "${ROOT}/${top}/*.h")
  list(APPEND headers ${found})
endforeach()
foreach(header IN LISTS headers)
  file(STRINGS "${header}" first LIMIT_COUNT 1)
  file(STRINGS "${header}" all)
  list(LENGTH all lines)
  if(first MATCHES "^//")
    continue()
  endif()
  if(lines EQUAL 1 AND first MATCHES "^#include \"[^\"]+\"$")
    continue()  # a one-line forward to the header's new home
  endif()
  list(APPEND broken "${header} does not open with a comment on what it is for")
endforeach()

if(broken)
  list(JOIN broken "\n  " listed)
  message(FATAL_ERROR "source check:\n  ${listed}")
endif()
list(LENGTH sim sim_count)
list(LENGTH presentation presentation_count)
message(STATUS "source check: ${sim_count} simulation and ${presentation_count} presentation sources, each where the role rule puts it")
