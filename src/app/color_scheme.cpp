/*
 * Supplies a fixed set of interface colours in a light and a dark variant.
 */
#include "color_scheme.h"

// Placeholder until the HCT generator lands: the primary roles only.
ColorScheme ColorScheme::fromSeed(QRgb seed, bool dark)
{
    // Roles not assigned below keep ColorScheme's own initial values.
    ColorScheme s;
    s.primary = dark ? QColor("#A6C8FF") : QColor("#3C5F90");
    s.onPrimary = dark ? QColor("#01315E") : QColor("#FFFFFF");
    // The chained assignment gives background and surface one colour, #111318 when dark and
    // #F9F9FF otherwise.
    s.surface = s.background = dark ? QColor("#111318") : QColor("#F9F9FF");
    s.onSurface = s.onBackground = dark ? QColor("#E1E2E9") : QColor("#191C20");
    s.onSurfaceVariant = dark ? QColor("#C3C6CF") : QColor("#43474E");
    s.outline = dark ? QColor("#8D9199") : QColor("#74777F");
    s.surfaceContainer = dark ? QColor("#1D2024") : QColor("#EDEDF4");
    s.surfaceContainerLow = dark ? QColor("#191C20") : QColor("#F3F3FA");
    s.surfaceContainerHigh = dark ? QColor("#282A2F") : QColor("#E7E8EE");
    s.error = dark ? QColor("#FFB4AB") : QColor("#BA1A1A");
    Q_UNUSED(seed);
    return s;
}
