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
)
