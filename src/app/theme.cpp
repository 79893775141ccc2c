/*
 * Keeps a light and a dark scheme made from one seed and publishes a copy of the one in use.
 */
#include "theme.h"

Theme::Theme()
    : m_light(ColorScheme::fromSeed(seedColor, false)), m_darkScheme(ColorScheme::fromSeed(seedColor, true)),
      m_current(m_light)
{
}

Theme *Theme::instance()
{
    static Theme *theme = new Theme;
    return theme;
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    auto *t = instance();
    // Without this the QML engine could take ownership and delete the object that instance() still
    // hands out.
    QJSEngine::setObjectOwnership(t, QJSEngine::CppOwnership);
    return t;
}

void Theme::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    // Set before the signal, so that bindings read the new colours.
    m_current = dark ? m_darkScheme : m_light;
    emit changed();
}
