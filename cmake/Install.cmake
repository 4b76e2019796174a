# Where an installed QuizTidy lives: the program under bin/, and on freedesktop
# systems the launcher and the icon where desktop menus look for them. On Windows
# the program is a GUI executable (no console window) with the icon embedded.
include(GNUInstallDirs)

set(QUIZTIDY_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
if(WIN32)
  enable_language(RC)
endif()

# Makes a Windows executable a GUI program (WinMain start-up, no console window)
# and embeds packaging/windows/quiztidy.rc: the icon and the version block, whose
# numbers come from project().
function(quiztidy_windows_gui_program target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  set(rc ${QUIZTIDY_PACKAGING_DIR}/windows/quiztidy.rc)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_DEFINITIONS
    QUIZTIDY_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    QUIZTIDY_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    QUIZTIDY_VERSION_PATCH=${PROJECT_VERSION_PATCH})
  set_property(SOURCE ${rc} TARGET_DIRECTORY ${target} APPEND PROPERTY INCLUDE_DIRECTORIES
    ${QUIZTIDY_PACKAGING_DIR}/windows)
endfunction()

if(TARGET quiztidy)
  if(WIN32)
    quiztidy_windows_gui_program(quiztidy)
  endif()
  install(TARGETS quiztidy RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  if(UNIX AND NOT APPLE)
    # The manual page, with the project's version, gzipped as Debian installs
    # every manual page (-n: no name or time stamp, so the package is the same
    # from one build to the next).
    set(manual ${PROJECT_BINARY_DIR}/quiztidy.1)
    configure_file(${QUIZTIDY_PACKAGING_DIR}/quiztidy.1.in ${manual} @ONLY)
    add_custom_command(OUTPUT ${manual}.gz
                       COMMAND gzip -9n -c ${manual} > ${manual}.gz
                       DEPENDS ${manual}
                       VERBATIM)
    add_custom_target(quiztidy_manual DEPENDS ${manual}.gz)
    # Built with the program, so that an install after any build finds it.
    add_dependencies(quiztidy quiztidy_manual)
    install(FILES ${manual}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

    install(FILES ${QUIZTIDY_PACKAGING_DIR}/quiztidy.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    # Every size that scripts/render-icons made from the SVG, as <size>/apps/quiztidy.png.
    install(DIRECTORY ${QUIZTIDY_PACKAGING_DIR}/icons/hicolor/
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${QUIZTIDY_PACKAGING_DIR}/icons/quiztidy.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endif()
endif()
