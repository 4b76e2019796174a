# One set of warnings for every target of the project; CI turns them into errors.
function(quiztidy_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(QUIZTIDY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
