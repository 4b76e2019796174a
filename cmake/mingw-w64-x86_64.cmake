# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which std::thread and GoogleTest need), and runs the results under Wine.
# scripts/windows-build loads it through the toolchain file of the static Qt for
# Windows that scripts/qt-windows builds:
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=<Qt>/lib/cmake/Qt6/qt.toolchain.cmake \
#     -DQT_CHAINLOAD_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Alone, with -DQUIZTIDY_BUILD_UI=OFF, it builds the engine and its tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUIZTIDY_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUIZTIDY_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUIZTIDY_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUIZTIDY_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUIZTIDY_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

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
