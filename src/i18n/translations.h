#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The text of `key` in the language `languageCode` ("ar", "fr", "en"); the key
// itself when the language or the key is not in the table.
QString getTranslation(const QString &key, const QString &languageCode);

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
};
