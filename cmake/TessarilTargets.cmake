# Target helpers. Sources are found by folder, so adding a class means adding
# its two files and nothing else.

# A library from every .cpp below the given folders (recursively).
function(tessaril_library name dirs)
  set(sources "")
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  _tessaril_make_library(${name} "${sources}" "${CMAKE_SOURCE_DIR}" ${ARGN})
endfunction()

# A library from the .cpp files directly in the given folders (not below them).
function(tessaril_flat_library name dirs)
  set(sources "")
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  _tessaril_make_library(${name} "${sources}" "${CMAKE_SOURCE_DIR}/src" ${ARGN})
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
