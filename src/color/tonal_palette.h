#pragma once

#include <QRgb>

// Colours of one hue and chroma at every tone (0 black .. 100 white). Tones
// where the chroma cannot be displayed get the most colourful one that can.
class TonalPalette
{
public:
    TonalPalette() = default;
    TonalPalette(double hue, double chroma);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    QRgb tone(double tone) const;

private:
    double m_hue = 0;
    double m_chroma = 0;
};
