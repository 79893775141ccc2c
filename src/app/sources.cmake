list(APPEND TELLIVAN_SOURCES
  app/color_scheme.h app/color_scheme.cpp
  app/theme.h app/theme.cpp
  app/privacy_mode.h app/privacy_mode.cpp
  app/privacy_password.h app/privacy_password.cpp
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
  app/PasswordDialog.qml
  app/SettingsEntry.qml
)
