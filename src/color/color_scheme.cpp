/*
 * Defines each colour role as a rule and resolves the rules into fixed colours for one seed. A
 * role function returns a reference to a static DynamicColor, which holds a palette, a tone and
 * often a background with a contrast curve. Roles reach one another through functions called only
 * while a colour is being resolved, so they may refer to each other in a circle.
 * ColorScheme::fromSeed() builds the scheme and asks every listed role for its colour.
 */
#include "color_scheme.h"

#include "dynamic_color.h"

// The colour roles of the standard Material Design 3 scheme. Each role names
// its palette and preferred tone; the contrast curves and tone pairs keep
// text readable on its background whatever the seed.
namespace ColorRoles
{

using S = DynamicScheme;
using P = PaletteRole;
using Polarity = ToneDeltaPair::Polarity;

// Shorthand for a tone that depends only on light or dark.
auto tones(double light, double dark)
{
    // Captures by value, because the lambda is stored in a static role and outlives this call.
    // tones(98, 6) yields 98 in light and 6 in dark.
    return [light, dark](const S &s) { return s.isDark ? dark : light; };
}

// Declared early because the foregrounds and accents below take its address. It accepts the
// scheme, so it fits the background field directly; role functions take no argument and need a
// lambda around them.
const DynamicColor &highestSurface(const S &s);

const DynamicColor &background()
{
    // Built on the first call and kept, so references and pointers to a role stay valid. The other
    // roles rely on the same pattern.
    static const DynamicColor c{.palette = P::Neutral, .tone = tones(98, 6), .isBackground = true};
    return c;
}

const DynamicColor &onBackground()
{
    // The background is named by a lambda, so background() runs when the colour is resolved and
    // not while this static is being built. The contrast curve is measured against that
    // background.
    static const DynamicColor c{.palette = P::Neutral,
                                .tone = tones(10, 90),
                                .background = [](const S &) -> const DynamicColor & { return background(); },
                                .contrastCurve = ContrastCurve{3, 3, 4.5, 7}};
    return c;
}

// Has the same tones as background(), but text for it, onSurface(), is measured against
// highestSurface() and not against this role.
const DynamicColor &surface()
{
    static const DynamicColor c{.palette = P::Neutral, .tone = tones(98, 6), .isBackground = true};
    return c;
}

const DynamicColor &surfaceDim()
{
    static const DynamicColor c{.palette = P::Neutral,
                                .tone =
                                    [](const S &s) {
                                        // In dark this equals surface() at 6. In light it is
                                        // darker than surface()'s 98 and goes down from 87 to 75
                                        // along the curve.
                                        return s.isDark ? 6 : ContrastCurve{87, 87, 80, 75}.get(s.contrastLevel);
                                    },
                                .isBackground = true};
    return c;
}

const DynamicColor &surfaceBright()
{
    static const DynamicColor c{.palette = P::Neutral,
                                .tone =
                                    [](const S &s) {
                                        // The mirror image of surfaceDim(): equal to surface() at
                                        // 98 in light, and raised from 24 to 34 along the curve in
                                        // dark.
                                        return s.isDark ? ContrastCurve{24, 24, 29, 34}.get(s.contrastLevel) : 98;
                                    },
                                .isBackground = true};
    return c;
}

// The surface containers: light and dark tones at each contrast level.
DynamicColor container(ContrastCurve light, ContrastCurve dark)
{
    // The curves are captured by value, since the braced arguments of the callers are gone once
    // the static has been made.
    return DynamicColor{
        .palette = P::Neutral,
        .tone = [light, dark](const S &s) { return s.isDark ? dark.get(s.contrastLevel) : light.get(s.contrastLevel); },
        .isBackground = true};
}

const DynamicColor &surfaceContainerLowest()
{
    // Lies beyond surface() in both modes: 100 against 98 in light, and at most 4 against 6 in
    // dark. The other containers lie on the opposite side of surface().
    static const DynamicColor c = container({100, 100, 100, 100}, {4, 4, 2, 0});
    return c;
}

const DynamicColor &surfaceContainerLow()
{
    static const DynamicColor c = container({96, 96, 96, 95}, {10, 10, 11, 12});
    return c;
}

const DynamicColor &surfaceContainer()
{
    static const DynamicColor c = container({94, 94, 92, 90}, {12, 12, 16, 20});
    return c;
}

const DynamicColor &surfaceContainerHigh()
{
    static const DynamicColor c = container({92, 92, 88, 85}, {17, 17, 21, 25});
    return c;
}

const DynamicColor &surfaceContainerHighest()
{
    // The container furthest from surface(), yet it stays short of highestSurface(): 90 against 87
    // in light and 22 against 24 in dark at the start of the curves. Keep that gap when changing
    // tones, since text is measured only against highestSurface().
    static const DynamicColor c = container({90, 90, 84, 80}, {22, 22, 26, 30});
    return c;
}

// A foreground on the highest surface (the one with the least contrast).
DynamicColor onHighestSurface(P palette, double light, double dark, ContrastCurve curve)
{
    return DynamicColor{
        .palette = palette, .tone = tones(light, dark), .background = highestSurface, .contrastCurve = curve};
}

const DynamicColor &onSurface()
{
    // Asks for more contrast than onSurfaceVariant() at every point of the curve. It ends at 21,
    // the ratio of black on white and the largest there is.
    static const DynamicColor c = onHighestSurface(P::Neutral, 10, 90, {4.5, 7, 11, 21});
    return c;
}

const DynamicColor &surfaceVariant()
{
    // onSurfaceVariant() is measured against highestSurface(), not against this role, so a change
    // of tone here does not move that text.
    static const DynamicColor c{.palette = P::NeutralVariant, .tone = tones(90, 30), .isBackground = true};
    return c;
}

const DynamicColor &onSurfaceVariant()
{
    static const DynamicColor c = onHighestSurface(P::NeutralVariant, 30, 80, {3, 4.5, 7, 11});
    return c;
}

const DynamicColor &inverseSurface()
{
    // Dark in the light theme and light in the dark one, the reverse of surface().
    static const DynamicColor c{.palette = P::Neutral, .tone = tones(20, 90), .isBackground = true};
    return c;
}

const DynamicColor &inverseOnSurface()
{
    // Must be measured against inverseSurface(): highestSurface() has the opposite lightness and
    // would push the tone the wrong way.
    static const DynamicColor c{.palette = P::Neutral,
                                .tone = tones(95, 20),
                                .background = [](const S &) -> const DynamicColor & { return inverseSurface(); },
                                .contrastCurve = ContrastCurve{4.5, 7, 11, 21}};
    return c;
}

const DynamicColor &outline()
{
    static const DynamicColor c = onHighestSurface(P::NeutralVariant, 50, 60, {1.5, 3, 4.5, 7});
    return c;
}

const DynamicColor &outlineVariant()
{
    // A ratio of 1 is met by any pair of colours, so where the curve is 1 the preferred tones 80
    // and 30 stand as they are.
    static const DynamicColor c = onHighestSurface(P::NeutralVariant, 80, 30, {1, 1, 3, 4.5});
    return c;
}

const DynamicColor &shadow()
{
    // Tone 0 is black in both modes. With no background given, there is no contrast to keep.
    static const DynamicColor c{.palette = P::Neutral, .tone = tones(0, 0)};
    return c;
}

const DynamicColor &scrim()
{
    static const DynamicColor c{.palette = P::Neutral, .tone = tones(0, 0)};
    return c;
}

// An accent colour (primary, secondary, tertiary, error) and its container:
// tones 40/90 in light, 80/30 in dark, kept 10 tones apart, the container
// nearer the surface.
struct AccentFamily {
    DynamicColor accent;
    DynamicColor onAccent;
    DynamicColor container;
    DynamicColor onContainer;
};

// Takes the role functions and not their colours, because the accent and the container refer to
// each other and to the family being built here. They may be called only inside the lambdas: a
// call in this body would re-enter the static that is still being initialised.
AccentFamily accentFamily(P palette, const DynamicColor &(*accent)(), const DynamicColor &(*containerRole)())
{
    // Given to both the accent and the container, so that each is resolved under the same
    // constraint. The preferred tones, 40 and 90 or 80 and 30, are already 50 apart; the 10
    // matters once contrast has moved them.
    auto pair = [accent, containerRole](const S &) {
        return ToneDeltaPair{&containerRole(), &accent(), 10, Polarity::Nearer, false};
    };
    // The accent and the container are measured against the surface, while each foreground is
    // measured against its own fill. The container's curve starts at 1, so it may blend into the
    // surface there, whereas the accent starts at 3.
    AccentFamily f{
        .accent = {.palette = palette,
                   .tone = tones(40, 80),
                   .isBackground = true,
                   .background = highestSurface,
                   .contrastCurve = ContrastCurve{3, 4.5, 7, 7},
                   .toneDeltaPair = pair},
        .onAccent = {.palette = palette,
                     .tone = tones(100, 20),
                     .background = [accent](const S &) -> const DynamicColor & { return accent(); },
                     .contrastCurve = ContrastCurve{4.5, 7, 11, 21}},
        .container = {.palette = palette,
                      .tone = tones(90, 30),
                      .isBackground = true,
                      .background = highestSurface,
                      .contrastCurve = ContrastCurve{1, 1, 3, 4.5},
                      .toneDeltaPair = pair},
        .onContainer = {.palette = palette,
                        .tone = tones(30, 90),
                        .background = [containerRole](const S &) -> const DynamicColor & { return containerRole(); },
                        .contrastCurve = ContrastCurve{3, 4.5, 7, 11}},
    };
    return f;
}

// Defines four role functions over one static family, so the first call to any of them builds all
// four colours. A and C are declared ahead because the family needs their addresses before their
// bodies appear. For primary the shared function is named primaryFamily().
#define TELLIVAN_ACCENT_FAMILY(palette, A, ON_A, C, ON_C)                                                              \
    const DynamicColor &A();                                                                                           \
    const DynamicColor &C();                                                                                           \
    const AccentFamily &A##Family()                                                                                    \
    {                                                                                                                  \
        static const AccentFamily f = accentFamily(palette, A, C);                                                     \
        return f;                                                                                                      \
    }                                                                                                                  \
    const DynamicColor &A()                                                                                            \
    {                                                                                                                  \
        return A##Family().accent;                                                                                     \
    }                                                                                                                  \
    const DynamicColor &ON_A()                                                                                         \
    {                                                                                                                  \
        return A##Family().onAccent;                                                                                   \
    }                                                                                                                  \
    const DynamicColor &C()                                                                                            \
    {                                                                                                                  \
        return A##Family().container;                                                                                  \
    }                                                                                                                  \
    const DynamicColor &ON_C()                                                                                         \
    {                                                                                                                  \
        return A##Family().onContainer;                                                                                \
    }

// The order is accent, its foreground, container, its foreground. All four have the same type, so
// a swapped pair still compiles and gives wrong colours.
TELLIVAN_ACCENT_FAMILY(P::Primary, primary, onPrimary, primaryContainer, onPrimaryContainer)
TELLIVAN_ACCENT_FAMILY(P::Secondary, secondary, onSecondary, secondaryContainer, onSecondaryContainer)
TELLIVAN_ACCENT_FAMILY(P::Tertiary, tertiary, onTertiary, tertiaryContainer, onTertiaryContainer)
TELLIVAN_ACCENT_FAMILY(P::Error, error, onError, errorContainer, onErrorContainer)
#undef TELLIVAN_ACCENT_FAMILY

const DynamicColor &inversePrimary()
{
    // The tones of primary() swapped, 80 in light and 40 in dark, because this accent is drawn on
    // inverseSurface().
    static const DynamicColor c{.palette = P::Primary,
                                .tone = tones(80, 40),
                                .background = [](const S &) -> const DynamicColor & { return inverseSurface(); },
                                .contrastCurve = ContrastCurve{3, 4.5, 7, 7}};
    return c;
}

const DynamicColor &highestSurface(const S &s)
{
    // The worst case for text among the neutral surfaces and their containers: the darkest one in
    // light, the lightest one in dark. Text that reaches its ratio here reaches at least that on
    // the rest.
    return s.isDark ? surfaceBright() : surfaceDim();
}

} // namespace ColorRoles

ColorScheme ColorScheme::fromSeed(QRgb seed, bool dark)
{
    // The contrast level is fixed at 0.0, so each curve is read at that one point.
    const DynamicScheme scheme = DynamicScheme::tonalSpot(Hct::fromArgb(seed), dark, 0.0);
    ColorScheme s;
// A name added to TELLIVAN_COLOR_ROLES needs a function in ColorRoles and a member in ColorScheme,
// or this stops compiling. fromRgb() ignores alpha, so every role is opaque.
#define TELLIVAN_ASSIGN_ROLE(name) s.name = QColor::fromRgb(ColorRoles::name().getArgb(scheme));
    TELLIVAN_COLOR_ROLES(TELLIVAN_ASSIGN_ROLE)
#undef TELLIVAN_ASSIGN_ROLE
    return s;
}
