#pragma once

#include <QRgb>

// A colour as hue and chroma from CAM16 and tone (L*, 0 black .. 100 white).
// Tone alone decides contrast between two colours, whatever their hue.
class Hct
{
public:
    static Hct fromArgb(QRgb argb);
    // The sRGB colour nearest the request: hue and tone are kept; when the
    // chroma is out of gamut at that hue and tone, the most colourful
    // displayable chroma is taken instead.
    static Hct from(double hue, double chroma, double tone);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    double tone() const { return m_tone; }
    QRgb argb() const { return m_argb; }

private:
    double m_hue = 0;
    double m_chroma = 0;
    double m_tone = 0;
    QRgb m_argb = 0;
};

namespace HctSolver
{
QRgb solve(double hueDegrees, double chroma, double lstar);
}
