# A house-rule check is only worth running if it fails when its rule is
# broken. This script builds a small source tree that keeps every rule, runs
# the named check on it (it must pass), then plants one violation at a time in
# a fresh copy and runs the check again: each run must fail and name the
# planted file.
#   cmake -DROOT=<source tree> -DCHECK=format|includes|sources -DWORK=<scratch folder>
#         [-DCLANG_FORMAT=<program>] -P PlantedViolations.cmake
cmake_minimum_required(VERSION 3.25)

set(checks "${ROOT}/cmake/checks")
set(failures "")

# A fresh tree in WORK/<name> that keeps every rule.
function(planted_clean_tree name out)
  set(tree "${WORK}/${name}")
  file(REMOVE_RECURSE "${tree}")
  file(MAKE_DIRECTORY "${tree}/cmake" "${tree}/engine/render" "${tree}/src/duel/ui" "${tree}/src/menu" "${tree}/tests/sim")
  file(COPY "${ROOT}/.clang-format" DESTINATION "${tree}")
  file(COPY "${ROOT}/cmake/SourceRoles.cmake" DESTINATION "${tree}/cmake")
  file(WRITE "${tree}/CMakeLists.txt" "# builds src/duel and src/menu\n")
  file(WRITE "${tree}/src/duel/Rule.h"
       "// A rule of the simulation.\n#pragma once\n\n#include \"engine/base/Vec2d.h\"\n\nint rule();\n")
  file(WRITE "${tree}/src/duel/Rule.cpp"
       "#include \"duel/Rule.h\"\n\n#include <vector>\n\n#include \"engine/store/SettingsStore.h\"\n\nint rule() {\n    return 1;\n}\n")
  file(WRITE "${tree}/src/duel/ui/RuleView.cpp"
       "#include <SDL.h>\n\n#include \"duel/Rule.h\"\n#include \"engine/render/Canvas.h\"\n\nint view() {\n    return rule();\n}\n")
  file(WRITE "${tree}/src/duel/ui/RuleView.h" "// Shows the rule.\n#pragma once\n")
  file(WRITE "${tree}/src/menu/Screen.h" "// A screen.\n#pragma once\n")
  file(WRITE "${tree}/engine/render/Canvas.h" "// Draws.\n#pragma once\n")
  file(WRITE "${tree}/src/menu/Screen.cpp" "#include \"duel/ui/RuleView.h\"\n\nint screen() {\n    return 2;\n}\n")
  file(WRITE "${tree}/src/main.cpp" "#include \"menu/Screen.h\"\n\nint main() {\n    return 0;\n}\n")
  file(WRITE "${tree}/tests/sim/rule_test.cpp" "#include \"duel/Rule.h\"\n")
  file(WRITE "${tree}/built.txt"
       "simulation=${tree}/src/duel/Rule.cpp\npresentation=${tree}/src/duel/ui/RuleView.cpp;${tree}/src/menu/Screen.cpp\n")
  set(${out} "${tree}" PARENT_SCOPE)
endfunction()

# Runs the check on a tree; sets `status` and `said` in the caller.
function(planted_run tree)
  set(args "-DROOT=${tree}")
  if(CHECK STREQUAL "format")
    list(APPEND args "-DCLANG_FORMAT=${CLANG_FORMAT}")
    set(script FormatCheck.cmake)
  elseif(CHECK STREQUAL "includes")
    set(script IncludeCheck.cmake)
  else()
    list(APPEND args "-DBUILT=${tree}/built.txt")
    set(script SourceCheck.cmake)
  endif()
  # The planted tree carries no checks of its own: run ours on it.
  execute_process(COMMAND "${CMAKE_COMMAND}" ${args} -P "${checks}/${script}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(status "${result}" PARENT_SCOPE)
  set(said "${output}" PARENT_SCOPE)
endfunction()

# The check must fail on the tree and name `culprit` in what it says.
macro(expect_caught what tree culprit)
  planted_run("${tree}")
  if(status EQUAL 0)
    list(APPEND failures "${CHECK} check passed a tree with ${what}")
  elseif(NOT said MATCHES "${culprit}")
    list(APPEND failures "${CHECK} check failed on ${what} without naming ${culprit}:\n${said}")
  endif()
endmacro()

if(CHECK STREQUAL "format" AND NOT CLANG_FORMAT)
  message(FATAL_ERROR "planted violations: the pinned clang-format is missing; tools/deps.sh installs it")
endif()

planted_clean_tree(clean tree)
planted_run("${tree}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CHECK} check fails on a tree that keeps every rule:\n${said}")
endif()

if(CHECK STREQUAL "format")
  planted_clean_tree(misformatted tree)
  file(WRITE "${tree}/src/duel/Rule.cpp" "#include \"duel/Rule.h\"\nint rule( ){return 1;}\n")
  expect_caught("a misformatted source" "${tree}" "Rule.cpp")

elseif(CHECK STREQUAL "includes")
  set(cases
      "SDL|<SDL.h>"
      "SDL through its folder|<SDL2/SDL_render.h>"
      "an engine header outside base, store and platform|\"engine/render/Canvas.h\""
      "a ui folder's header|\"duel/ui/RuleView.h\""
      "a ui folder's header reached from beside it|\"ui/RuleView.h\""
      "a menu header|\"menu/Screen.h\""
      "a menu header by a relative path|\"../menu/Screen.h\""
      "an engine header by a relative path|\"../../engine/render/Canvas.h\""
      "an audio header|\"audio/DuelAudio.h\"")
  set(n 0)
  foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 what)
    list(GET parts 1 include)
    math(EXPR n "${n} + 1")
    planted_clean_tree(include_${n} tree)
    file(APPEND "${tree}/src/duel/Rule.cpp" "#include ${include}\n")
    expect_caught("a simulation source including ${what}" "${tree}" "src/duel/Rule.cpp")
  endforeach()
  # A simulation header counts as much as a source.
  planted_clean_tree(include_header tree)
  file(APPEND "${tree}/src/duel/Rule.h" "#include <SDL.h>\n")
  expect_caught("a simulation header including SDL" "${tree}" "src/duel/Rule.h")

else()
  planted_clean_tree(uncompiled tree)
  file(WRITE "${tree}/src/duel/Extra.cpp" "int extra() {\n    return 3;\n}\n")
  expect_caught("a simulation source no library compiles" "${tree}" "Extra.cpp")

  planted_clean_tree(wrong_library tree)
  file(WRITE "${tree}/built.txt"
       "simulation=${tree}/src/duel/Rule.cpp;${tree}/src/menu/Screen.cpp\npresentation=${tree}/src/duel/ui/RuleView.cpp\n")
  expect_caught("a presentation source compiled into the simulation" "${tree}" "Screen.cpp")

  planted_clean_tree(missing_folder tree)
  file(APPEND "${tree}/CMakeLists.txt" "# and src/nowhere\n")
  expect_caught("a build file naming a folder that does not exist" "${tree}" "src/nowhere")

  planted_clean_tree(test_name tree)
  file(WRITE "${tree}/tests/sim/RuleTest.cpp" "#include \"duel/Rule.h\"\n")
  expect_caught("a test named otherwise than snake_case_test.cpp" "${tree}" "RuleTest.cpp")

  planted_clean_tree(header_comment tree)
  file(WRITE "${tree}/src/duel/Bare.h" "#pragma once\nint bare();\n")
  expect_caught("a header that does not say what it is for" "${tree}" "Bare.h")
endif()

if(failures)
  list(JOIN failures "\n  " listed)
  message(FATAL_ERROR "planted violations:\n  ${listed}")
endif()
message(STATUS "planted violations: the ${CHECK} check fails on each and passes the clean tree")
