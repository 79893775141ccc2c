#pragma once

#include "outcome.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>

// The short message at the bottom of the window. The window's parts call
// show(); the states report through their outcome signal (see outcome.h). The
// window's ShortMessageHost displays it, above an open dialog too, in the
// colour of its tone.
class Messages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Also the colour of a failure written on a dialog.
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)

public:
    static Messages *instance();
    static Messages *create(QQmlEngine *, QJSEngine *);

    // The background colours of the tones Failure, Caution and Success.
    static QColor red() { return QColor(0xF4, 0x43, 0x36); }
    static QColor orange() { return QColor(0xFF, 0x98, 0x00); }
    static QColor green() { return QColor(0x4C, 0xAF, 0x50); }

    Q_INVOKABLE void show(const QString &text, Outcome::Tone tone = Outcome::Plain);

signals:
    void shown(const QString &text, Outcome::Tone tone);

private:
    explicit Messages(QObject *parent = nullptr) : QObject(parent) {}
};
