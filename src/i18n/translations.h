#pragma once

#include "control_names.h"
#include <QLocale>

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

// The text of `key` in the language `languageCode` ("ar", "fr", "en"; a locale
// name such as "en_US" counts by its language part); the key itself when the
// language or the key is not in the table. Never fails.
QString getTranslation(const QString &key, const QString &languageCode);
QString getTranslation(const QString &key, const QLocale &locale);

// The keys of one dictionary, sorted; empty for a language outside the table.
QStringList translationKeys(const QString &languageCode);

// QML face of the table: I18n.t("products", locale).
class I18n : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString t(const QString &key, const QString &languageCode) const
    {
        return getTranslation(key, languageCode);
    }
    // Names of the icon-only controls that the table has no key for.
    Q_INVOKABLE QString controlName(const QString &key, const QString &languageCode) const
    {
        return ::controlName(key, languageCode);
    }
};
