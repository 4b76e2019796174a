# The tests and the benchmarks are parts of the build that need libraries the
# program does not: each has a switch, ON (always: a missing library stops the
# configuration), OFF (never) or found (the default: built when its library is
# installed), so that the program alone builds with nothing but Qt installed.
# `make test` and `make bench` install the libraries and turn their part ON.
#
# quiztidy_optional_part(SWITCH RESULT WHAT PACKAGE): defines the cache switch
# SWITCH, looks for PACKAGE as the switch says and sets RESULT in the caller to
# whether WHAT is built.
function(quiztidy_optional_part switch result what package)
  set(${switch} found CACHE STRING "Build ${what}: ON, OFF, or found (when ${package} is installed)")
  set_property(CACHE ${switch} PROPERTY STRINGS ON OFF found)
  if(${switch} STREQUAL "found")
    find_package(${package} QUIET)
    set(built ${${package}_FOUND})
    if(NOT built)
      message(STATUS "Not building ${what}: ${package} is not installed (-D${switch}=ON asks for them)")
    endif()
  elseif(${switch})
    find_package(${package} REQUIRED)
    set(built TRUE)
  else()
    set(built FALSE)
  endif()
  if(built)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
