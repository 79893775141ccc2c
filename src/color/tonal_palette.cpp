/*
 * Wraps the hue once at construction, then solves every requested tone anew, caching nothing.
 */
#include "tonal_palette.h"

#include "color_math.h"
#include "hct.h"

TonalPalette::TonalPalette(double hue, double chroma) : m_hue(ColorMath::sanitizeDegrees(hue)), m_chroma(chroma) {}

QRgb TonalPalette::tone(double tone) const
{
    return HctSolver::solve(m_hue, m_chroma, tone);
}
