list(APPEND TELLIVAN_SOURCES
  app/single_instance.h app/single_instance.cpp
  app/command_line.h app/command_line.cpp app/windows_api.h
  app/data_source_choice.h app/data_source_choice.cpp
  app/data_io_command.h app/data_io_command.cpp
  app/backup_controller.h app/backup_controller.cpp
  app/graphics_warm_up.h app/graphics_warm_up.cpp
  app/module_types.h app/module_types.cpp
)
list(APPEND TELLIVAN_QML_FILES
  app/Main.qml
  app/MainApp.qml
  app/AppBar.qml
  app/BottomNav.qml
  app/LanguageDialog.qml
  app/LanguageMenu.qml
  app/LogoBadge.qml
  app/MenuEntry.qml
  app/NavigationMenu.qml
  app/OutlinedIcon.qml
  app/SettingsEntry.qml
  app/BackupDialogs.qml
)
# The About dialog and the program's icon.
list(APPEND TELLIVAN_SOURCES app/about_info.h app/about_info.cpp)
list(APPEND TELLIVAN_QML_FILES app/AboutDialog.qml)
list(APPEND TELLIVAN_RESOURCES app/icons/tellivan.svg)
