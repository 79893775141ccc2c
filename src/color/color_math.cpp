/*
 * Converts between 8-bit sRGB, linear RGB, XYZ and L*, and supplies the small matrix and rounding
 * helpers these need. A colour's lightness goes from channels to linear RGB, then to Y and L*;
 * argbFromLstar() walks back to a grey. The functions keep no state.
 */
#include "color_math.h"

#include <algorithm>
#include <cmath>

namespace ColorMath
{

namespace
{

// sRGB primaries to XYZ (D65), as in IEC 61966-2-1.
constexpr Mat3 srgbToXyz{{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};

// Cube root above e (about 0.008856) and a straight line below it; both give about 0.207 at the
// join, so there is no jump.
double labF(double t)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

double labInvf(double ft)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    const double ft3 = ft * ft * ft;
    // Tests the cube, not ft, so that the switch falls at the same point as in labF().
    return ft3 > e ? ft3 : (116.0 * ft - 16.0) / kappa;
}

} // namespace

Vec3 multiply(const Mat3 &m, const Vec3 &v)
{
    Vec3 out{};
    for (int i = 0; i < 3; ++i)
        out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return out;
}

Mat3 multiply(const Mat3 &a, const Mat3 &b)
{
    Mat3 out{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return out;
}

// The adjugate divided by the determinant. The matrix must have a nonzero determinant.
Mat3 inverse(const Mat3 &m)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Mat3 out{};
    out[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    out[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    out[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    out[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    out[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    out[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    out[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    out[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    out[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return out;
}

double linearized(double channel)
{
    const double normalized = channel / 255.0;
    // Channels 0 to 10 take the straight part, 11 and up the power curve.
    if (normalized <= 0.040449936)
        return normalized / 12.92 * 100.0;
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

double delinearizedExact(double linear)
{
    const double normalized = linear / 100.0;
    const double v = normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return v * 255.0;
}

int delinearized(double linear)
{
    // Colours outside the sRGB range are cut to it: a linear value of -5 gives 0, and 120 gives
    // 255.
    return std::clamp(static_cast<int>(roundHalfUp(delinearizedExact(linear))), 0, 255);
}

QRgb argbFromLinrgb(const Vec3 &linrgb)
{
    return qRgb(delinearized(linrgb[0]), delinearized(linrgb[1]), delinearized(linrgb[2]));
}

Vec3 linrgbFromArgb(QRgb argb)
{
    // Alpha is dropped here, and argbFromLinrgb() returns opaque colours.
    return {linearized(qRed(argb)), linearized(qGreen(argb)), linearized(qBlue(argb))};
}

Vec3 xyzFromLinrgb(const Vec3 &linrgb)
{
    return multiply(srgbToXyz, linrgb);
}

double yFromLstar(double lstar)
{
    // For L* 50: 66 / 116 = 0.569, cubed 0.184, so Y is about 18.4.
    return 100.0 * labInvf((lstar + 16.0) / 116.0);
}

double lstarFromY(double y)
{
    return labF(y / 100.0) * 116.0 - 16.0;
}

double lstarFromArgb(QRgb argb)
{
    return lstarFromY(xyzFromLinrgb(linrgbFromArgb(argb))[1]);
}

QRgb argbFromLstar(double lstar)
{
    // Y can serve as the linear channel because the Y row of srgbToXyz adds up to 1. L* 50 gives Y
    // 18.4 and a channel of 119.
    const int c = delinearized(yFromLstar(lstar));
    return qRgb(c, c, c);
}

Vec3 whitePointD65()
{
    return {95.047, 100.0, 108.883};
}

double sanitizeDegrees(double degrees)
{
    // fmod keeps the sign, so -30 stays -30 and becomes 330 on the next line.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double roundHalfUp(double x)
{
    // Unlike std::round, -2.5 gives -2, not -3.
    return std::floor(x + 0.5);
}

} // namespace ColorMath
