/*
 * Offers a colour scheme to QML as one read-only property per role. TELLIVAN_COLOR_ROLES generates
 * both the properties and their getters, so the two cannot drift apart. The role properties and
 * `dark` share one notify signal, so one switch refreshes them together.
 */
#pragma once

#include "color_scheme.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>

// The colours of the theme in use, for bindings: Theme.primary, Theme.surface...
// MyApp switches `dark`; every role property then changes.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(QColor seed READ seed CONSTANT)
#define TELLIVAN_ROLE_PROPERTY(name) Q_PROPERTY(QColor name READ name NOTIFY changed)
    TELLIVAN_COLOR_ROLES(TELLIVAN_ROLE_PROPERTY)
#undef TELLIVAN_ROLE_PROPERTY

public:
    static Theme *instance();
    static Theme *create(QQmlEngine *, QJSEngine *);

    bool dark() const { return m_dark; }
    void setDark(bool dark);
    QColor seed() const { return QColor::fromRgba(seedColor); }

#define TELLIVAN_ROLE_GETTER(name)                                                                                     \
    QColor name() const { return m_current.name; }
    TELLIVAN_COLOR_ROLES(TELLIVAN_ROLE_GETTER)
#undef TELLIVAN_ROLE_GETTER

signals:
    void changed();

private:
    Theme();
    bool m_dark = false;
    ColorScheme m_light;
    ColorScheme m_darkScheme;
    // A copy of m_light or m_darkScheme. It must stay declared after m_light, which the
    // constructor copies into it to match m_dark being false.
    ColorScheme m_current;
};
