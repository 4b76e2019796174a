# One set of warnings for every target of the project. CI turns them into errors
# with CMake's own CMAKE_COMPILE_WARNING_AS_ERROR (the Makefile sets it when CI=true).
function(quiztidy_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
