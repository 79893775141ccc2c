#pragma once

#include <QQmlEngine>
#include <QString>
#include <QStringList>

// What a ConfirmDialog shows: its title, the lines of its question, an
// optional tinted note, and its two buttons' labels. A screen state fills it
// in the interface language when it asks for the dialog.
struct ConfirmTexts
{
    Q_GADGET
    QML_VALUE_TYPE(confirmTexts)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QStringList lines MEMBER lines)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QString cancelLabel MEMBER cancelLabel)
    Q_PROPERTY(QString confirmLabel MEMBER confirmLabel)

public:
    QString title;
    QStringList lines;
    QString note; // none when empty
    QString cancelLabel;
    QString confirmLabel;

    bool operator==(const ConfirmTexts &) const = default;
};
