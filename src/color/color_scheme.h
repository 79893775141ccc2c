#pragma once

#include <QColor>

// The Material Design 3 colour roles, generated from one seed colour with the
// tonal-spot rules (HCT colour space, tonal palettes).
// The role list is laid out by hand.
// clang-format off
#define TELLIVAN_COLOR_ROLES(X)                                                                                       \
    X(primary) X(onPrimary) X(primaryContainer) X(onPrimaryContainer) X(secondary) X(onSecondary)                     \
    X(secondaryContainer) X(onSecondaryContainer) X(tertiary) X(onTertiary) X(tertiaryContainer)                      \
    X(onTertiaryContainer) X(error) X(onError) X(errorContainer) X(onErrorContainer) X(background) X(onBackground)     \
    X(surface) X(onSurface) X(surfaceVariant) X(onSurfaceVariant) X(outline) X(outlineVariant) X(shadow) X(scrim)     \
    X(inverseSurface) X(inverseOnSurface) X(inversePrimary) X(surfaceDim) X(surfaceBright)                           \
    X(surfaceContainerLowest) X(surfaceContainerLow) X(surfaceContainer) X(surfaceContainerHigh)                      \
    X(surfaceContainerHighest)
// clang-format on

struct ColorScheme {
#define TELLIVAN_DECLARE_ROLE(name) QColor name;
    TELLIVAN_COLOR_ROLES(TELLIVAN_DECLARE_ROLE)
#undef TELLIVAN_DECLARE_ROLE

    static ColorScheme fromSeed(QRgb seed, bool dark);
};

inline constexpr QRgb seedColor = 0xFF1F77D2;
