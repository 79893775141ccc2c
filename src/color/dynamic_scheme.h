#pragma once

#include "hct.h"
#include "tonal_palette.h"

enum class PaletteRole { Primary, Secondary, Tertiary, Neutral, NeutralVariant, Error };

// The inputs every colour role is computed from: the palettes made from the
// seed, light or dark, and the contrast level (-1 reduced, 0 standard, 1 high).
struct DynamicScheme {
    Hct source;
    bool isDark = false;
    double contrastLevel = 0.0;
    TonalPalette primary;
    TonalPalette secondary;
    TonalPalette tertiary;
    TonalPalette neutral;
    TonalPalette neutralVariant;
    TonalPalette error;

    // The tonal-spot variant: calm primary, greyer secondary, tertiary a
    // sixth of the hue circle away, nearly grey neutrals.
    static DynamicScheme tonalSpot(const Hct &source, bool isDark, double contrastLevel);

    const TonalPalette &palette(PaletteRole role) const;
};
