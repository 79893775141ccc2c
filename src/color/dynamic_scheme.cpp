/*
 * Builds the six palettes from the source's hue alone; its chroma and tone are stored but don't
 * shape them. palette then maps a role to its member.
 */
#include "dynamic_scheme.h"

#include "color_math.h"

DynamicScheme DynamicScheme::tonalSpot(const Hct &source, bool isDark, double contrastLevel)
{
    DynamicScheme s;
    s.source = source;
    s.isDark = isDark;
    s.contrastLevel = contrastLevel;
    s.primary = TonalPalette(source.hue(), 36.0);
    s.secondary = TonalPalette(source.hue(), 16.0);
    // Wraps past the full circle: hue 330 becomes 390, then 30.
    s.tertiary = TonalPalette(ColorMath::sanitizeDegrees(source.hue() + 60.0), 24.0);
    s.neutral = TonalPalette(source.hue(), 6.0);
    s.neutralVariant = TonalPalette(source.hue(), 8.0);
    // Fixed hue and chroma, so errors look alike for every seed.
    s.error = TonalPalette(25.0, 84.0);
    return s;
}

// The reference points into this scheme and must not outlive it.
const TonalPalette &DynamicScheme::palette(PaletteRole role) const
{
    switch (role) {
    case PaletteRole::Primary:
        return primary;
    case PaletteRole::Secondary:
        return secondary;
    case PaletteRole::Tertiary:
        return tertiary;
    case PaletteRole::Neutral:
        return neutral;
    case PaletteRole::NeutralVariant:
        return neutralVariant;
    case PaletteRole::Error:
        break;
    }
    return error;
}
