# Target helpers. Sources are found by folder, recursively, so adding a class
# means adding its two files and nothing else.

include("${CMAKE_CURRENT_LIST_DIR}/SourceRoles.cmake")

# A library from every .cpp below the given folders (recursively).
function(tessaril_library name dirs)
  set(sources "")
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  _tessaril_make_library(${name} "${sources}" "${CMAKE_SOURCE_DIR}" ${ARGN})
endfunction()

# The game's two libraries from every .cpp below src/, split by role (see
# SourceRoles.cmake): the simulation, `tessaril_sim`, and the presentation,
# `tessaril_game`. What each compiles is written out for the source check.
function(tessaril_game_libraries)
  tessaril_sources_by_role("${CMAKE_SOURCE_DIR}/src" "*.cpp" sim presentation)
  list(TRANSFORM sim PREPEND "${CMAKE_SOURCE_DIR}/src/")
  list(TRANSFORM presentation PREPEND "${CMAKE_SOURCE_DIR}/src/")
  _tessaril_make_library(tessaril_sim "${sim}" "${CMAKE_SOURCE_DIR}/src"
    tessaril_store nlohmann_json::nlohmann_json)
  _tessaril_make_library(tessaril_game "${presentation}" "${CMAKE_SOURCE_DIR}/src"
    tessaril_sim tessaril_engine)
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/compiled_sources.txt"
    CONTENT "simulation=$<TARGET_PROPERTY:tessaril_sim,SOURCES>\npresentation=$<TARGET_PROPERTY:tessaril_game,SOURCES>\n")
endfunction()

# The house rules as tests: the format (by the clang-format that tools/deps.sh
# pins), the simulation's includes, and the source tree's own rules; and each
# check run on planted violations, to show it fails when its rule is broken.
function(tessaril_house_rules)
  find_program(TESSARIL_CLANG_FORMAT NAMES clang-format-14)
  set(checks "${CMAKE_SOURCE_DIR}/cmake/checks")
  add_test(NAME house_rules.format
    COMMAND "${CMAKE_COMMAND}" "-DROOT=${CMAKE_SOURCE_DIR}" "-DCLANG_FORMAT=${TESSARIL_CLANG_FORMAT}"
            -P "${checks}/FormatCheck.cmake")
  add_test(NAME house_rules.includes
    COMMAND "${CMAKE_COMMAND}" "-DROOT=${CMAKE_SOURCE_DIR}" -P "${checks}/IncludeCheck.cmake")
  add_test(NAME house_rules.sources
    COMMAND "${CMAKE_COMMAND}" "-DROOT=${CMAKE_SOURCE_DIR}" "-DBUILT=${CMAKE_BINARY_DIR}/compiled_sources.txt"
            -P "${checks}/SourceCheck.cmake")
  # Each check is shown to fail: on a small tree, one planted violation at a time.
  foreach(check format includes sources)
    add_test(NAME house_rules.${check}_catches_violations
      COMMAND "${CMAKE_COMMAND}" "-DROOT=${CMAKE_SOURCE_DIR}" "-DCHECK=${check}"
              "-DWORK=${CMAKE_BINARY_DIR}/planted_violations/${check}" "-DCLANG_FORMAT=${TESSARIL_CLANG_FORMAT}"
              -P "${checks}/PlantedViolations.cmake")
  endforeach()
endfunction()

function(_tessaril_make_library name sources include_dir)
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # Nothing written here yet: an interface library keeps the graph whole.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} "${include_dir}")
  target_link_libraries(${name} ${scope} ${ARGN})
endfunction()

# tests/<suite>/*.cpp become one GoogleTest program, tessaril_<suite>_tests,
# linked against the library of the same name (the game suite links everything).
function(tessaril_test_suite suite)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${suite}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target tessaril_${suite}_tests)
  add_executable(${target} ${sources} "${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp")
  if(suite STREQUAL "game")
    target_link_libraries(${target} PRIVATE tessaril_game tessaril_sim tessaril_engine)
  else()
    target_link_libraries(${target} PRIVATE tessaril_${suite})
  endif()
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/src")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
endfunction()

# tools/<name>/*.cpp become the program <name>, linked against the game.
function(tessaril_tools)
  file(GLOB tool_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/*")
  foreach(dir IN LISTS tool_dirs)
    if(IS_DIRECTORY "${dir}")
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
      if(sources)
        get_filename_component(tool "${dir}" NAME)
        add_executable(${tool} ${sources})
        target_link_libraries(${tool} PRIVATE tessaril_game tessaril_sim tessaril_engine)
        target_include_directories(${tool} PRIVATE "${CMAKE_SOURCE_DIR}/src")
      endif()
    endif()
  endforeach()
endfunction()

# bench/<name>.cpp become the programs <name>, linked against the game.
function(tessaril_benchmarks)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/*.cpp")
  foreach(src IN LISTS sources)
    get_filename_component(bench "${src}" NAME_WE)
    add_executable(${bench} ${src})
    target_link_libraries(${bench} PRIVATE tessaril_game tessaril_sim tessaril_engine)
    target_include_directories(${bench} PRIVATE "${CMAKE_SOURCE_DIR}/src")
  endforeach()
endfunction()
