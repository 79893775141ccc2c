list(APPEND TELLIVAN_SOURCES
  ui/messages.h ui/messages.cpp
  ui/outcome.h ui/outcome.cpp
  ui/app_look.h ui/app_look.cpp
  ui/theme.h ui/theme.cpp
  ui/privacy_mode.h ui/privacy_mode.cpp
  ui/privacy_password.h ui/privacy_password.cpp
  ui/tone_colors.h ui/tone_colors.cpp
  ui/amount_format.h ui/amount_format.cpp
  ui/path_text.h ui/path_text.cpp
  ui/number_input.h ui/number_input.cpp
  ui/load_guard.h ui/load_guard.cpp
  ui/record_list_model.h ui/record_list_model.cpp
  ui/product_roles.h ui/product_roles.cpp
  ui/paged_list_model.h ui/paged_list_model.cpp
  ui/confirm_texts.h
  ui/window_snapshot.h ui/window_snapshot.cpp
  ui/load_status.h ui/load_status.cpp
  ui/scan_detector.h ui/scan_detector.cpp
  ui/store_settings.h
  ui/store_settings_manager.h ui/store_settings_manager.cpp
  ui/link_opener.h ui/link_opener.cpp
)
list(APPEND TELLIVAN_QML_FILES
  ui/AppButton.qml
  ui/AppDialog.qml
  ui/AppIconButton.qml
  ui/AppTextField.qml
  ui/FieldCaption.qml
  ui/FilterChip.qml
  ui/PagingBar.qml
  ui/FitLabel.qml
  ui/FigureRow.qml
  ui/Icon.qml
  ui/ShortMessageHost.qml
  ui/ThemeFade.qml
  ui/PasswordDialog.qml
  ui/ConfirmDialog.qml
  ui/LoadFailurePanel.qml
  ui/SoftShadow.qml
)
