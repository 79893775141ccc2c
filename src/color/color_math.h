#pragma once

#include <QRgb>

#include <array>

// sRGB, CIE XYZ (D65) and L*a*b* lightness conversions shared by the HCT colour
// space and the contrast rules. Linear RGB and Y are on a 0..100 scale.
namespace ColorMath
{

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

Vec3 multiply(const Mat3 &m, const Vec3 &v);
Mat3 multiply(const Mat3 &a, const Mat3 &b);
Mat3 inverse(const Mat3 &m);

// 0..255 channel to linear 0..100, and back (the way back rounds and clamps).
double linearized(double channel);
double delinearizedExact(double linear);
int delinearized(double linear);

QRgb argbFromLinrgb(const Vec3 &linrgb);
Vec3 linrgbFromArgb(QRgb argb);
Vec3 xyzFromLinrgb(const Vec3 &linrgb);

double yFromLstar(double lstar);
double lstarFromY(double y);
double lstarFromArgb(QRgb argb);
QRgb argbFromLstar(double lstar);

// The D65 white point, XYZ with Y = 100.
Vec3 whitePointD65();

double sanitizeDegrees(double degrees);
// Rounds halves up, as the published colour rules do.
double roundHalfUp(double x);

} // namespace ColorMath
