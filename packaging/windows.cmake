# The Windows side: Qt's DLLs, plugins and QML modules beside the installed
# program (windeployqt), the compiler's runtime, and an NSIS installer with a
# Start-menu shortcut and the program's icon.
set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${CMAKE_INSTALL_BINDIR})
include(InstallRequiredSystemLibraries)

# windeployqt sits in Qt's bin folder.
find_program(TELLIVAN_WINDEPLOYQT windeployqt HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)

# Runs after the programs are installed, into the install tree or CPack's
# staging tree alike. --qmldir lets it find every QML import of the views.
install(CODE "
  set(exe \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tellivan.exe\")
  message(STATUS \"windeployqt: \${exe}\")
  execute_process(
    COMMAND \"${TELLIVAN_WINDEPLOYQT}\" --release --qmldir \"${PROJECT_SOURCE_DIR}/src\"
            --no-translations --no-compiler-runtime \"\${exe}\"
    COMMAND_ERROR_IS_FATAL ANY)
")

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_EXECUTABLES tellivan Tellivan)
set(CPACK_NSIS_PACKAGE_NAME Tellivan)
set(CPACK_NSIS_DISPLAY_NAME Tellivan)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/tellivan.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/tellivan.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME "${CMAKE_INSTALL_BINDIR}\\\\tellivan.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The data folder C:\TellivanData is the owner's: uninstalling leaves it.
