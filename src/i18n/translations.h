#pragma once

#include <QLocale>

#include <QString>
#include <QStringList>

// The text of `key` in the language `languageCode` ("ar", "fr", "en"; a locale
// name such as "en_US" counts by its language part); the key itself when the
// language or the key is not in the table. Never fails. QML and the views
// read the interface language's texts through I18n.
QString getTranslation(const QString &key, const QString &languageCode);
QString getTranslation(const QString &key, const QLocale &locale);

// The keys of one dictionary, sorted; empty for a language outside the table.
QStringList translationKeys(const QString &languageCode);
