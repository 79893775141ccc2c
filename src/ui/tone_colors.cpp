/*
 * Chooses each colour from a fixed pair by asking Theme, at the moment of the call, whether it is
 * dark, and picks text for any given fill by contrast. No colour is kept here: Theme's changed
 * signal is passed on so that bindings ask again. These colours therefore flip at once, while
 * Theme's own roles fade.
 */
#include "tone_colors.h"

#include "color_math.h"
#include "contrast.h"
#include "theme.h"

namespace
{
bool dark()
{
    return Theme::instance()->dark();
}
} // namespace

ToneColors::ToneColors(QObject *parent) : QObject(parent)
{
    connect(Theme::instance(), &Theme::changed, this, &ToneColors::changed);
}

QColor ToneColors::green() const
{
    return dark() ? QColor(0x81, 0xC7, 0x84) : QColor(0x2E, 0x7D, 0x32);
}

QColor ToneColors::orange() const
{
    return dark() ? QColor(0xFF, 0xB7, 0x4D) : QColor(0xE6, 0x51, 0x00);
}

QColor ToneColors::blue() const
{
    return dark() ? QColor(0x64, 0xB5, 0xF6) : QColor(0x15, 0x65, 0xC0);
}

QColor ToneColors::red() const
{
    return dark() ? QColor(0xE5, 0x73, 0x73) : QColor(0xC6, 0x28, 0x28);
}

// Lighter on the dark theme so the figures stay readable.
QColor ToneColors::repairsFigure() const
{
    return dark() ? QColor(0xFF, 0xB7, 0x4D) : QColor(0xEF, 0x6C, 0x00);
}

QColor ToneColors::revenueFigure() const
{
    return dark() ? QColor(0xCE, 0x93, 0xD8) : QColor(0x7B, 0x1F, 0xA2);
}

QColor ToneColors::onFilled() const
{
    return dark() ? QColor(0x1B, 0x1B, 0x1B) : QColor(0xFF, 0xFF, 0xFF);
}

QColor ToneColors::tint(const QColor &colour) const
{
    QColor c = colour;
    // Replaces the alpha the colour came with: an opaque red becomes 12% opaque on the light
    // theme, 22% on the dark one.
    c.setAlphaF(dark() ? 0.22f : 0.12f);
    return c;
}

QColor ToneColors::textOn(const QColor &fill) const
{
    const QColor light(0xFF, 0xFF, 0xFF);
    // Hides the helper dark() within this method; the choice depends on the fill alone, not on the
    // theme.
    const QColor dark(0x00, 0x00, 0x00);
    // rgb() drops the alpha, so a translucent fill is judged as if it were opaque. A white fill
    // has no contrast with white and gets black; on a tie white wins.
    const double tone = ColorMath::lstarFromArgb(fill.rgb());
    return Contrast::ratioOfTones(tone, ColorMath::lstarFromArgb(light.rgb())) >=
                   Contrast::ratioOfTones(tone, ColorMath::lstarFromArgb(dark.rgb()))
               ? light
               : dark;
}
