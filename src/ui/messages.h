#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

// The short message at the bottom of the window. Screens and their state
// objects call show(); the window's ShortMessageHost displays it, above an
// open dialog too. An invalid colour means the default look.
class Messages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Also the colour of a failure written on a dialog.
    Q_PROPERTY(QColor red READ red CONSTANT)

public:
    static Messages *instance();
    static Messages *create(QQmlEngine *, QJSEngine *);

    // The background colours that messages name.
    static QColor red() { return QColor(0xF4, 0x43, 0x36); }
    static QColor orange() { return QColor(0xFF, 0x98, 0x00); }
    static QColor green() { return QColor(0x4C, 0xAF, 0x50); }

    Q_INVOKABLE void show(const QString &text, const QColor &background = QColor());

signals:
    void shown(const QString &text, const QColor &background);

private:
    explicit Messages(QObject *parent = nullptr) : QObject(parent) {}
};
