# The one rule that splits the game's sources by role, read by the build and
# by the house-rule checks alike. Under src/, every `ui/` folder and the
# folders `menu/` and `audio/` are presentation; `main.cpp` is the program's
# entry and belongs to neither; everything else is simulation.

# The role of a path relative to src/: "presentation", "entry" or "simulation".
function(tessaril_source_role path out)
  if(path STREQUAL "main.cpp")
    set(role entry)
  elseif(path MATCHES "(^|/)ui/" OR path MATCHES "^(menu|audio)/")
    set(role presentation)
  else()
    set(role simulation)
  endif()
  set(${out} ${role} PARENT_SCOPE)
endfunction()

# Every file below `src_dir` matching one of the globs (e.g. "*.cpp"), found
# recursively, as paths relative to `src_dir`, split into the simulation's
# and the presentation's.
function(tessaril_sources_by_role src_dir globs sim_out presentation_out)
  set(patterns "")
  foreach(glob IN LISTS globs)
    list(APPEND patterns "${src_dir}/${glob}")
  endforeach()
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB_RECURSE found RELATIVE "${src_dir}" ${patterns})
  else()
    # In the build a new source re-runs the split.
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE "${src_dir}" ${patterns})
  endif()
  list(SORT found)
  set(sim "")
  set(presentation "")
  foreach(path IN LISTS found)
    tessaril_source_role("${path}" role)
    if(role STREQUAL "simulation")
      list(APPEND sim "${path}")
    elseif(role STREQUAL "presentation")
      list(APPEND presentation "${path}")
    endif()
  endforeach()
  set(${sim_out} "${sim}" PARENT_SCOPE)
  set(${presentation_out} "${presentation}" PARENT_SCOPE)
endfunction()
