#include "dynamic_color.h"

#include "color_math.h"
#include "contrast.h"

#include <algorithm>
#include <cmath>

double ContrastCurve::get(double level) const
{
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    if (level <= -1.0)
        return low;
    if (level < 0.0)
        return lerp(low, normal, level + 1.0);
    if (level < 0.5)
        return lerp(normal, medium, level / 0.5);
    if (level < 1.0)
        return lerp(medium, high, (level - 0.5) / 0.5);
    return high;
}

QRgb DynamicColor::getArgb(const DynamicScheme &scheme) const
{
    return scheme.palette(palette).tone(getTone(scheme));
}

double DynamicColor::getTone(const DynamicScheme &scheme) const
{
    const bool decreasingContrast = scheme.contrastLevel < 0;

    if (toneDeltaPair) {
        const ToneDeltaPair pair = toneDeltaPair(scheme);
        const double bgTone = background(scheme).getTone(scheme);
        const bool aIsNearer = pair.polarity == ToneDeltaPair::Polarity::Nearer ||
                               (pair.polarity == ToneDeltaPair::Polarity::Lighter && !scheme.isDark) ||
                               (pair.polarity == ToneDeltaPair::Polarity::Darker && scheme.isDark);
        const DynamicColor &nearer = aIsNearer ? *pair.roleA : *pair.roleB;
        const DynamicColor &farther = aIsNearer ? *pair.roleB : *pair.roleA;
        const double expansionDir = scheme.isDark ? 1 : -1;

        // First each on its own: good enough stays, too weak (or any, when
        // the contrast is lowered) moves to the minimum contrast.
        const auto ownTone = [&](const DynamicColor &role) {
            const double contrast = role.contrastCurve->get(scheme.contrastLevel);
            const double initial = role.tone(scheme);
            return decreasingContrast || Contrast::ratioOfTones(bgTone, initial) < contrast
                       ? foregroundTone(bgTone, contrast)
                       : initial;
        };
        double nTone = ownTone(nearer);
        double fTone = ownTone(farther);

        // Then keep them `delta` apart: push the farther one out, and pull the
        // nearer one in if the farther hit the end of the tone range.
        if ((fTone - nTone) * expansionDir < pair.delta) {
            fTone = std::clamp(nTone + pair.delta * expansionDir, 0.0, 100.0);
            if ((fTone - nTone) * expansionDir < pair.delta)
                nTone = std::clamp(fTone - pair.delta * expansionDir, 0.0, 100.0);
        }

        // Tones 50 to 59 suit neither light nor dark text: step out of them,
        // the nearer one first and the farther one `delta` beyond it.
        const auto stepNearerOut = [&] {
            if (expansionDir > 0) {
                nTone = 60;
                fTone = std::max(fTone, nTone + pair.delta * expansionDir);
            } else {
                nTone = 49;
                fTone = std::min(fTone, nTone + pair.delta * expansionDir);
            }
        };
        if (50 <= nTone && nTone < 60)
            stepNearerOut();
        else if (50 <= fTone && fTone < 60) {
            if (pair.stayTogether)
                stepNearerOut();
            else
                fTone = expansionDir > 0 ? 60 : 49;
        }
        return this == &nearer ? nTone : fTone;
    }

    double answer = tone(scheme);
    if (!background)
        return answer;

    const double bgTone = background(scheme).getTone(scheme);
    const double desiredRatio = contrastCurve->get(scheme.contrastLevel);
    if (Contrast::ratioOfTones(bgTone, answer) < desiredRatio || decreasingContrast)
        answer = foregroundTone(bgTone, desiredRatio);

    if (isBackground && 50 <= answer && answer < 60)
        answer = Contrast::ratioOfTones(49, bgTone) >= desiredRatio ? 49 : 60;
    return answer;
}

double DynamicColor::foregroundTone(double bgTone, double ratio)
{
    const double lighterTone = Contrast::lighterUnsafe(bgTone, ratio);
    const double darkerTone = Contrast::darkerUnsafe(bgTone, ratio);
    const double lighterRatio = Contrast::ratioOfTones(lighterTone, bgTone);
    const double darkerRatio = Contrast::ratioOfTones(darkerTone, bgTone);
    if (tonePrefersLightForeground(bgTone)) {
        // When neither side reaches a high ratio and both fall about as short,
        // stay light rather than flip to black.
        const bool negligibleDifference =
            std::abs(lighterRatio - darkerRatio) < 0.1 && lighterRatio < ratio && darkerRatio < ratio;
        return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligibleDifference ? lighterTone : darkerTone;
    }
    return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darkerTone : lighterTone;
}

bool DynamicColor::tonePrefersLightForeground(double tone)
{
    return ColorMath::roundHalfUp(tone) < 60.0;
}
