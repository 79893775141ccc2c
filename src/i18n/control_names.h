#pragma once

#include <QString>

// Accessible names and tooltips of the icon-only controls that have no entry
// in the translation table: paging and stepping through days and periods, and
// the app bar's buttons. `key` is one of first_page, previous_page, next_page,
// last_page, previous_day, next_day, previous_period, next_period,
// select_language, dark_theme, light_theme, open_menu.
QString controlName(const QString &key, const QString &languageCode);
