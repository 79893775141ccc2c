list(APPEND TELLIVAN_SOURCES ui/messages.h ui/messages.cpp ui/app_look.h ui/app_look.cpp
  ui/window_snapshot.h ui/window_snapshot.cpp)
list(APPEND TELLIVAN_QML_FILES
  ui/AppButton.qml
  ui/AppDialog.qml
  ui/AppIconButton.qml
  ui/AppTextField.qml
  ui/FitLabel.qml
  ui/Icon.qml
  ui/ShortMessageHost.qml
  ui/ThemeFade.qml
)
