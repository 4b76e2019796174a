# QuizTidy's build for 64-bit Windows: the MinGW-w64 compilers, static runtimes,
# and its tests run under Wine. scripts/windows-build loads it through the
# toolchain file of the static Qt for Windows that scripts/qt-windows builds:
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=<Qt>/lib/cmake/Qt6/qt.toolchain.cmake \
#     -DQT_CHAINLOAD_TOOLCHAIN_FILE=cmake/windows-build.cmake
# Alone, with -DQUIZTIDY_BUILD_UI=OFF, it builds the engine and its tests.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

# Link the C and C++ runtimes and winpthread into each executable, so that Wine
# (or a Windows machine) runs it without the compiler's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest and gtest_discover_tests start the test programs through Wine.
find_program(QUIZTIDY_WINE NAMES wine wine64)
if(QUIZTIDY_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUIZTIDY_WINE})
endif()

# Debian ships no GoogleTest built for MinGW; cmake/GTestFromSource.cmake builds
# it from Debian's googletest source package instead.
set(QUIZTIDY_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
