#pragma once

#include "color_math.h"

// The CAM16 colour appearance model under sRGB-like viewing conditions (D65
// white, 200 lux, a mid-grey surround): the source of HCT's hue and chroma.
namespace Cam16
{

struct ViewingConditions {
    double n, aw, nbb, ncb, c, nc, fl, fLRoot, z;
    ColorMath::Vec3 rgbD;
    // Linear sRGB (0..100) straight to the cone responses after the
    // illuminant discount, scaled by the luminance adaptation FL / 100.
    ColorMath::Mat3 scaledDiscountFromLinrgb;
    ColorMath::Mat3 linrgbFromScaledDiscount;
};

const ViewingConditions &defaultViewingConditions();

// The nonlinear response compression of CAM16 and its inverse.
double adapt(double scaledDiscount);
double unadapt(double adapted);

struct HueChroma {
    double hue;    // degrees, 0 <= hue < 360
    double chroma; // CAM16 chroma
};

HueChroma fromLinrgb(const ColorMath::Vec3 &linrgb);

// The CAM16 hue in radians (-pi..pi) of a linear RGB colour; cheaper than the
// full conversion, for the solver's bisections.
double hueRadians(const ColorMath::Vec3 &linrgb);

} // namespace Cam16
