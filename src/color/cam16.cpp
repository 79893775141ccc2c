/*
 * Converts linear RGB to CAM16 hue and chroma. The viewing conditions are computed once and
 * shared; colours go through their combined matrix, then through adapt(), and the opponent signals
 * a and b made from the results give the hue. hueRadians() stops there, while fromLinrgb() goes on
 * to chroma.
 */
#include "cam16.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using ColorMath::Mat3;
using ColorMath::Vec3;

namespace Cam16
{

namespace
{

// XYZ to the CAT16 cone space.
constexpr Mat3 cat16{{
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
}};

// The same numbers stand in color_math.cpp, and the two tables must stay equal for Y and hue to
// describe the same colour.
constexpr Mat3 srgbToXyz{{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};

ViewingConditions makeDefault()
{
    const Vec3 white = ColorMath::whitePointD65();
    // About 63.66 times 0.184, so roughly 11.7.
    const double adaptingLuminance = (200.0 / std::numbers::pi) * ColorMath::yFromLstar(50.0) / 100.0;
    const double backgroundLstar = 50.0;
    const double surround = 2.0;

    const Vec3 rgbW = ColorMath::multiply(cat16, white);
    // A surround of 2 gives f = 1.0, and so c = 0.59 + 0.10 = 0.69.
    const double f = 0.8 + surround / 10.0;
    const double c = f >= 0.9 ? 0.59 + (0.69 - 0.59) * ((f - 0.9) * 10.0) : 0.525 + (0.59 - 0.525) * ((f - 0.8) * 10.0);
    double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    d = std::clamp(d, 0.0, 1.0);

    ViewingConditions vc{};
    vc.nc = f;
    vc.c = c;
    // With d = 1 the white's response is scaled to exactly 100; with d = 0 the factor is 1 and
    // nothing is discounted.
    for (int i = 0; i < 3; ++i)
        vc.rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    vc.fLRoot = std::pow(vc.fl, 0.25);
    vc.n = ColorMath::yFromLstar(backgroundLstar) / white[1];
    vc.z = 1.48 + std::sqrt(vc.n);
    vc.nbb = 0.725 / std::pow(vc.n, 0.2);
    vc.ncb = vc.nbb;
    Vec3 rgbA{};
    for (int i = 0; i < 3; ++i) {
        const double factor = std::pow(vc.fl * vc.rgbD[i] * rgbW[i] / 100.0, 0.42);
        rgbA[i] = 400.0 * factor / (factor + 27.13);
    }
    // The same weighting as p2 in fromLinrgb(), so white comes out with a lightness j of about
    // 100. Change both together.
    vc.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * vc.nbb;

    Mat3 discount{};
    for (int i = 0; i < 3; ++i)
        discount[i][i] = vc.rgbD[i] * vc.fl / 100.0;
    // The luminance factor is folded in here, which is why adapt() needs no viewing conditions.
    vc.scaledDiscountFromLinrgb = ColorMath::multiply(discount, ColorMath::multiply(cat16, srgbToXyz));
    vc.linrgbFromScaledDiscount = ColorMath::inverse(vc.scaledDiscountFromLinrgb);
    return vc;
}

double signum(double x)
{
    return x < 0 ? -1.0 : x > 0 ? 1.0 : 0.0;
}

} // namespace

const ViewingConditions &defaultViewingConditions()
{
    static const ViewingConditions vc = makeDefault();
    return vc;
}

double adapt(double scaledDiscount)
{
    // The power is taken of the magnitude and the sign put back after, because pow() of a negative
    // number to 0.42 is NaN.
    const double af = std::pow(std::abs(scaledDiscount), 0.42);
    return signum(scaledDiscount) * 400.0 * af / (af + 27.13);
}

double unadapt(double adapted)
{
    const double a = std::abs(adapted);
    // Beyond 400, which adapt() cannot exceed, the quotient turns negative; max() makes it 0 where
    // pow() would give NaN.
    const double base = std::max(0.0, 27.13 * a / (400.0 - a));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// Uses the same a and b as fromLinrgb(); keep the formulas equal, or the two hues disagree.
double hueRadians(const Vec3 &linrgb)
{
    const Vec3 sd = ColorMath::multiply(defaultViewingConditions().scaledDiscountFromLinrgb, linrgb);
    const double rA = adapt(sd[0]);
    const double gA = adapt(sd[1]);
    const double bA = adapt(sd[2]);
    const double a = (11.0 * rA - 12.0 * gA + bA) / 11.0; // redness-greenness
    const double b = (rA + gA - 2.0 * bA) / 9.0;          // yellowness-blueness
    return std::atan2(b, a);
}

HueChroma fromLinrgb(const Vec3 &linrgb)
{
    const ViewingConditions &vc = defaultViewingConditions();
    const Vec3 sd = ColorMath::multiply(vc.scaledDiscountFromLinrgb, linrgb);
    const double rA = adapt(sd[0]);
    const double gA = adapt(sd[1]);
    const double bA = adapt(sd[2]);

    const double a = (11.0 * rA - 12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;

    // atan2 gives -180 to 180 degrees; -30 becomes 330 below.
    double hue = std::atan2(b, a) * 180.0 / std::numbers::pi;
    if (hue < 0)
        hue += 360.0;
    else if (hue >= 360.0)
        hue -= 360.0;

    const double ac = p2 * vc.nbb;
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * std::numbers::pi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    // The 0.305 keeps the divisor above zero for black, where a, b and u are all 0.
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    return {hue, alpha * std::sqrt(j / 100.0)};
}

} // namespace Cam16
