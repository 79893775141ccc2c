#pragma once

#include "color_scheme.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <optional>

class QVariantAnimation;

// The colours of the theme in use, for bindings: Theme.primary, Theme.surface...
// MyApp switches `dark`; every role then moves from the old scheme to the new
// one over 200 ms, linearly, so each binding in the program animates without
// an animation of its own.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(QColor seed READ seed CONSTANT)
    // Window widths where the layout changes: from here wide (side menu),
    // from here medium; below, narrow. The product grid measures its page's
    // own width against them (four columns, three, or the list).
    Q_PROPERTY(int wideWidth READ wideWidth CONSTANT)
    Q_PROPERTY(int mediumWidth READ mediumWidth CONSTANT)
    // The shell's own colours, outside the generated scheme: the deep end of
    // the brand gradient and the white drawn on it, the bar and the side menu
    // (which switch with the theme at once), and the scrim under a modal.
    Q_PROPERTY(QColor brandDeep READ brandDeep CONSTANT)
    Q_PROPERTY(QColor onBrand READ onBrand CONSTANT)
    Q_PROPERTY(QColor appBar READ appBar NOTIFY changed)
    Q_PROPERTY(QColor menuSurface READ menuSurface NOTIFY changed)
    Q_PROPERTY(QColor menuDivider READ menuDivider CONSTANT)
    Q_PROPERTY(QColor modalScrim READ modalScrim CONSTANT)
#define TELLIVAN_ROLE_PROPERTY(name) Q_PROPERTY(QColor name READ name NOTIFY changed)
    TELLIVAN_COLOR_ROLES(TELLIVAN_ROLE_PROPERTY)
#undef TELLIVAN_ROLE_PROPERTY

public:
    // The main window's three layouts, by its width (see wideWidth).
    enum WindowLayout { Narrow, Medium, Wide };
    Q_ENUM(WindowLayout)

    static constexpr int transitionMs = 200;
    static constexpr int wideWidth()
    {
        return 1024;
    }
    static constexpr int mediumWidth()
    {
        return 600;
    }

    static Theme *instance();
    static Theme *create(QQmlEngine *, QJSEngine *);

    bool dark() const
    {
        return m_dark;
    }
    void setDark(bool dark);
    QColor seed() const
    {
        return QColor::fromRgba(seedColor);
    }
    static QColor brandDeep()
    {
        return QColor(0x0D, 0x47, 0xA1);
    }
    static QColor onBrand()
    {
        return Qt::white;
    }
    QColor appBar() const
    {
        return m_dark ? QColor(0x21, 0x21, 0x21) : seed();
    }
    QColor menuSurface() const
    {
        return m_dark ? QColor(0x1E, 0x1E, 0x1E) : QColor(0xFA, 0xFA, 0xFA);
    }
    static QColor menuDivider()
    {
        return QColor(0xE0, 0xE0, 0xE0);
    }
    static QColor modalScrim()
    {
        return QColor::fromRgbF(0, 0, 0, 0.32f);
    }

#define TELLIVAN_ROLE_GETTER(name)                                                                                     \
    QColor name() const                                                                                                \
    {                                                                                                                  \
        return blend(m_from.name, m_to.name);                                                                          \
    }
    TELLIVAN_COLOR_ROLES(TELLIVAN_ROLE_GETTER)
#undef TELLIVAN_ROLE_GETTER

signals:
    void changed();

private:
    Theme();
    QColor blend(const QColor &from, const QColor &to) const;
    ColorScheme current() const;

    bool m_dark = false;
    ColorScheme m_light;
    std::optional<ColorScheme> m_darkScheme;
    // The transition runs from m_from to m_to; m_progress 1 means it is over.
    ColorScheme m_from;
    ColorScheme m_to;
    double m_progress = 1.0;
    QVariantAnimation *m_animation;
};
