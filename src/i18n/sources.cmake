list(APPEND TELLIVAN_SOURCES i18n/translations.h i18n/translations.cpp)
