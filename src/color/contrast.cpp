/*
 * Converts tones to luminance Y and does the contrast arithmetic there. The ratio formula is
 * solved for the unknown Y, which is turned back into a tone. lighter and darker return -1 when
 * that tone leaves 0..100, and the Unsafe variants replace it with the end of the range.
 */
#include "contrast.h"

#include "color_math.h"

#include <algorithm>
#include <cmath>

namespace Contrast
{

namespace
{

// Order of the arguments doesn't matter. Y 100 against 0 gives 105 / 5 = 21, equal values give 1.
double ratioOfYs(double y1, double y2)
{
    const double lighterY = std::max(y1, y2);
    const double darkerY = std::min(y1, y2);
    return (lighterY + 5.0) / (darkerY + 5.0);
}

} // namespace

double ratioOfTones(double toneA, double toneB)
{
    toneA = std::clamp(toneA, 0.0, 100.0);
    toneB = std::clamp(toneB, 0.0, 100.0);
    return ratioOfYs(ColorMath::yFromLstar(toneA), ColorMath::yFromLstar(toneB));
}

double lighter(double tone, double ratio)
{
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    const double darkY = ColorMath::yFromLstar(tone);
    const double lightY = ratio * (darkY + 5.0) - 5.0;
    const double realContrast = ratioOfYs(lightY, darkY);
    if (realContrast < ratio && std::abs(realContrast - ratio) > 0.04)
        return -1.0;
    // A little lighter than the exact answer, so that the colour still reaches
    // the ratio after it is rounded into the sRGB gamut.
    const double result = ColorMath::lstarFromY(lightY) + 0.4;
    return result < 0 || result > 100 ? -1.0 : result;
}

double darker(double tone, double ratio)
{
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    const double lightY = ColorMath::yFromLstar(tone);
    const double darkY = (lightY + 5.0) / ratio - 5.0;
    const double realContrast = ratioOfYs(lightY, darkY);
    if (realContrast < ratio && std::abs(realContrast - ratio) > 0.04)
        return -1.0;
    // The margin points down, away from the lighter tone.
    const double result = ColorMath::lstarFromY(darkY) - 0.4;
    return result < 0 || result > 100 ? -1.0 : result;
}

double lighterUnsafe(double tone, double ratio)
{
    // A tone outside 0..100 also yields -1, so it ends up as 100.
    const double safe = lighter(tone, ratio);
    return safe < 0.0 ? 100.0 : safe;
}

double darkerUnsafe(double tone, double ratio)
{
    const double safe = darker(tone, ratio);
    return safe < 0.0 ? 0.0 : safe;
}

} // namespace Contrast
