list(APPEND TELLIVAN_SOURCES
  app/color_scheme.h app/color_scheme.cpp
  app/theme.h app/theme.cpp
  app/privacy_mode.h app/privacy_mode.cpp
)
list(APPEND TELLIVAN_QML_FILES
  app/Main.qml
  app/MainApp.qml
)
