#pragma once

#include "dynamic_scheme.h"

#include <QRgb>

#include <functional>
#include <optional>

// The contrast ratio a colour needs against its background at each contrast
// level; levels in between are interpolated.
struct ContrastCurve {
    double low, normal, medium, high;
    double get(double contrastLevel) const;
};

class DynamicColor;

// Keeps two roles (a container and its accent) at least `delta` tones apart.
struct ToneDeltaPair {
    enum class Polarity { Nearer, Lighter, Darker };
    const DynamicColor *roleA;
    const DynamicColor *roleB;
    double delta;
    Polarity polarity;
    bool stayTogether;
};

// One colour role: a palette and a preferred tone, moved when needed so that it
// keeps its contrast with its background and its distance from its pair.
class DynamicColor
{
public:
    PaletteRole palette;
    std::function<double(const DynamicScheme &)> tone;
    bool isBackground = false;
    std::function<const DynamicColor &(const DynamicScheme &)> background = {};
    std::optional<ContrastCurve> contrastCurve = {};
    std::function<ToneDeltaPair(const DynamicScheme &)> toneDeltaPair = {};

    double getTone(const DynamicScheme &scheme) const;
    QRgb getArgb(const DynamicScheme &scheme) const;

    // A tone with as close to `ratio` contrast against `bgTone` as possible,
    // on the side people prefer to read on that background.
    static double foregroundTone(double bgTone, double ratio);
    // White text reads better than black on tones below about 60.
    static bool tonePrefersLightForeground(double tone);
};
