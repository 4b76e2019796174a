# Builds GoogleTest from sources (for a cross build, whose target has no prebuilt
# GoogleTest) and makes find_package(GTest) take these targets: FetchContent
# with a local SOURCE_DIR downloads nothing, and OVERRIDE_FIND_PACKAGE turns the
# find_package(GTest) of the tests' switch (cmake/OptionalParts.cmake) into a use
# of GTest::gtest and GTest::gtest_main.
include(FetchContent)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
FetchContent_Declare(GTest SOURCE_DIR ${QUIZTIDY_GTEST_SOURCE_DIR} OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(GTest)
