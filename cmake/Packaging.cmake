# make package: a Debian package of the installed tree (cmake/Install.cmake),
# and, in a Windows build, the test of the embedded resources. The tests of the
# installed tree, the package and a Wayland session are in tests/desktop/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quiztidy)
set(CPACK_PACKAGE_VENDOR "QuizTidy")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "tidies quiz text from the clipboard into multiple-choice questions")
# Debian wants the lines of the long description under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "QuizTidy reads the text that a chat program's picture-text recognition"
  "made of a screenshotted multiple-choice question, rebuilds it as a tidy"
  "question (the stem, the options A to D and the answer line) and puts the"
  "result back on the clipboard, ready to paste.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "QuizTidy developers <quiztidy@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the libraries the program links (Qt 6 Widgets, Gui, Core,
# the C++ runtime); what it loads at run time is named here: Qt's platform
# plugins, which libqt6gui6 only recommends (Debian 12 ships the xcb plugin in
# libqt6gui6 itself), and a font with the glyphs of the window's Chinese captions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

include(CPack)

# The Windows build's resources, read back under Wine by the Win32 calls that use
# them; the program gets them from the same function as quiztidy.exe.
if(quiztidy_with_tests AND WIN32)
  add_executable(windows_resources_check ${QUIZTIDY_PACKAGING_DIR}/windows/resources_check.cpp)
  quiztidy_windows_gui_program(windows_resources_check)
  target_compile_definitions(windows_resources_check PRIVATE
    QUIZTIDY_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    QUIZTIDY_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    QUIZTIDY_VERSION_PATCH=${PROJECT_VERSION_PATCH})
  target_link_libraries(windows_resources_check PRIVATE version gdi32 user32)
  quiztidy_warnings(windows_resources_check)
  add_test(NAME windows_resources COMMAND windows_resources_check)
  set_tests_properties(windows_resources PROPERTIES LABELS windows)
endif()
