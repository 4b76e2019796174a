# Sanitizer and fuzzing builds. Each is a build tree of its own (the Makefile
# makes them beside the plain one), because the flags apply to every target:
# a library built without them would hide its faults from the tests.
#
# QUIZTIDY_SANITIZE: AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer. Nothing recovers, so the first finding aborts the
# test that made it. _GLIBCXX_ASSERTIONS adds the standard library's own bounds
# checks, which catch a read past the size of a string inside its capacity,
# where AddressSanitizer sees only valid memory.
#
# QUIZTIDY_FUZZ: the same, plus clang's coverage instrumentation for libFuzzer
# on every target, and the libFuzzer targets of tests/fuzz.
option(QUIZTIDY_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUIZTIDY_FUZZ "Build the libFuzzer targets (needs clang; implies the sanitizers)" OFF)

if(QUIZTIDY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUIZTIDY_FUZZ needs clang (configure with CXX=clang++), "
                        "not ${CMAKE_CXX_COMPILER_ID}")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(QUIZTIDY_SANITIZE OR QUIZTIDY_FUZZ)
  set(QUIZTIDY_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${QUIZTIDY_SANITIZER_FLAGS} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(${QUIZTIDY_SANITIZER_FLAGS})
endif()
