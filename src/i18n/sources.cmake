list(APPEND TELLIVAN_SOURCES i18n/translations.h i18n/translations.cpp i18n/control_names.h i18n/control_names.cpp
  i18n/error_texts.h i18n/error_texts.cpp
  i18n/currency.h i18n/language_code.h i18n/i18n.h i18n/i18n.cpp)
