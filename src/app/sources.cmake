list(APPEND TELLIVAN_SOURCES
  app/color_scheme.h app/color_scheme.cpp
  app/theme.h app/theme.cpp
  app/privacy_mode.h app/privacy_mode.cpp
  app/privacy_password.h app/privacy_password.cpp
  app/single_instance.h app/single_instance.cpp
  app/command_line.h app/command_line.cpp
  app/unusable_file_text.h app/unusable_file_text.cpp
  app/backup_controller.h app/backup_controller.cpp
)
list(APPEND TELLIVAN_QML_FILES
  app/Main.qml
  app/MainApp.qml
  app/AppBar.qml
  app/BottomNav.qml
  app/LanguageDialog.qml
  app/LogoBadge.qml
  app/MenuEntry.qml
  app/NavigationMenu.qml
  app/OutlinedIcon.qml
  app/PasswordDialog.qml
  app/SettingsEntry.qml
  app/BackupDialogs.qml
)
list(APPEND TELLIVAN_SOURCES
  app/color_math.h app/color_math.cpp
  app/cam16.h app/cam16.cpp
  app/hct.h app/hct.cpp
  app/tonal_palette.h app/tonal_palette.cpp
  app/contrast.h app/contrast.cpp
  app/dynamic_scheme.h app/dynamic_scheme.cpp
  app/dynamic_color.h app/dynamic_color.cpp
)
