/*
 * Moves the colour roles between two schemes with a single progress number. setDark() fixes the
 * two ends and starts the animation; each step stores m_progress and emits changed(), whereupon
 * bindings call their getters again and receive blend() of both ends.
 */
#include "theme.h"

#include <QEasingCurve>
#include <QVariantAnimation>

Theme::Theme()
    : m_light(ColorScheme::fromSeed(seedColor, false)), m_from(m_light), m_to(m_light),
      m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(transitionMs);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        emit changed();
    });
}

Theme *Theme::instance()
{
    static Theme *theme = new Theme;
    return theme;
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    auto *t = instance();
    // The engine could otherwise take ownership and delete the object, while C++ code still
    // reaches it through instance().
    QJSEngine::setObjectOwnership(t, QJSEngine::CppOwnership);
    return t;
}

void Theme::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    // A switch during a transition starts from the colours on screen, so
    // nothing jumps.
    m_from = current();
    // The dark scheme is made on the first switch: nothing before the first
    // frame needs it.
    if (dark && !m_darkScheme)
        m_darkScheme = ColorScheme::fromSeed(seedColor, true);
    m_to = dark ? *m_darkScheme : m_light;
    m_animation->stop();
    // Back to 0 before changed() goes out, so that the getters begin at m_from; a leftover 1 would
    // show the new scheme at once.
    m_progress = 0.0;
    m_animation->start();
    emit changed();
}

QColor Theme::blend(const QColor &from, const QColor &to) const
{
    // The ends are returned untouched, so a finished transition shows the scheme's exact colours,
    // without rounding.
    if (m_progress >= 1.0)
        return to;
    if (m_progress <= 0.0)
        return from;
    const double t = m_progress;
    // A channel going from 0.2 to 0.6 stands at 0.3 when the progress is 0.25.
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                            mix(from.alphaF(), to.alphaF()));
}

ColorScheme Theme::current() const
{
    ColorScheme s;
// Reads through the blending getters, so setDark() must call this before it changes m_to or
// m_progress.
#define TELLIVAN_COPY_ROLE(name) s.name = name();
    TELLIVAN_COLOR_ROLES(TELLIVAN_COPY_ROLE)
#undef TELLIVAN_COPY_ROLE
    return s;
}
