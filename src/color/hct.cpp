#include "hct.h"

#include "cam16.h"
#include "color_math.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

using ColorMath::Vec3;

Hct Hct::fromArgb(QRgb argb)
{
    Hct h;
    const auto hc = Cam16::fromLinrgb(ColorMath::linrgbFromArgb(argb));
    h.m_hue = hc.hue;
    h.m_chroma = hc.chroma;
    h.m_tone = ColorMath::lstarFromArgb(argb);
    h.m_argb = qRgb(qRed(argb), qGreen(argb), qBlue(argb));
    return h;
}

Hct Hct::from(double hue, double chroma, double tone)
{
    return fromArgb(HctSolver::solve(hue, chroma, tone));
}

// The solver works on the plane of constant luminance Y (fixed by the tone)
// inside the linear RGB cube. It first tries Newton's method on CAM16
// lightness J for the exact hue and chroma; when that lands outside the cube
// the chroma is not displayable, and it bisects along the edge of the plane's
// polygon for the colour of the wanted hue, which is the most colourful one.
namespace HctSolver
{

namespace
{

constexpr Vec3 yFromLinrgb{0.2126, 0.7152, 0.0722};

// The linear values halfway between neighbouring 8-bit channel values: a
// bisection that stops at one of these cannot change the rounded colour.
const std::array<double, 255> &criticalPlanes()
{
    static const auto planes = [] {
        std::array<double, 255> p{};
        for (int i = 0; i < 255; ++i)
            p[i] = ColorMath::linearized(i + 0.5);
        return p;
    }();
    return planes;
}

double sanitizeRadians(double angle)
{
    return std::fmod(angle + std::numbers::pi * 8, std::numbers::pi * 2);
}

bool areInCyclicOrder(double a, double b, double c)
{
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

Vec3 lerp(const Vec3 &a, double t, const Vec3 &b)
{
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// The segment point where the given channel equals `coordinate`.
Vec3 setCoordinate(const Vec3 &a, double coordinate, const Vec3 &b, int axis)
{
    return lerp(a, (coordinate - a[axis]) / (b[axis] - a[axis]), b);
}

bool isBounded(double x)
{
    return 0.0 <= x && x <= 100.0;
}

// The n-th (0..11) candidate corner of the polygon where the plane of
// luminance y cuts the cube: each cube edge is fixed by two channels at 0 or
// 100, the third follows from y.
std::optional<Vec3> nthVertex(double y, int n)
{
    const double kR = yFromLinrgb[0], kG = yFromLinrgb[1], kB = yFromLinrgb[2];
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    Vec3 v{};
    if (n < 4) {
        v = {(y - coordA * kG - coordB * kB) / kR, coordA, coordB};
        return isBounded(v[0]) ? std::optional(v) : std::nullopt;
    }
    if (n < 8) {
        v = {coordB, (y - coordB * kR - coordA * kB) / kG, coordA};
        return isBounded(v[1]) ? std::optional(v) : std::nullopt;
    }
    v = {coordA, coordB, (y - coordA * kR - coordB * kG) / kB};
    return isBounded(v[2]) ? std::optional(v) : std::nullopt;
}

// The polygon edge whose end points bracket the target hue.
std::array<Vec3, 2> bisectToSegment(double y, double targetHue)
{
    Vec3 left{-1, -1, -1};
    Vec3 right = left;
    double leftHue = 0, rightHue = 0;
    bool initialized = false;
    bool uncut = true;
    for (int n = 0; n < 12; ++n) {
        const auto mid = nthVertex(y, n);
        if (!mid)
            continue;
        const double midHue = Cam16::hueRadians(*mid);
        if (!initialized) {
            left = right = *mid;
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = *mid;
                rightHue = midHue;
            } else {
                left = *mid;
                leftHue = midHue;
            }
        }
    }
    return {left, right};
}

Vec3 bisectToLimit(double y, double targetHue)
{
    auto [left, right] = bisectToSegment(y, targetHue);
    double leftHue = Cam16::hueRadians(left);
    const auto &planes = criticalPlanes();
    for (int axis = 0; axis < 3; ++axis) {
        if (left[axis] == right[axis])
            continue;
        int lPlane, rPlane;
        const double l = ColorMath::delinearizedExact(left[axis]);
        const double r = ColorMath::delinearizedExact(right[axis]);
        if (left[axis] < right[axis]) {
            lPlane = static_cast<int>(std::floor(l - 0.5));
            rPlane = static_cast<int>(std::ceil(r - 0.5));
        } else {
            lPlane = static_cast<int>(std::ceil(l - 0.5));
            rPlane = static_cast<int>(std::floor(r - 0.5));
        }
        for (int i = 0; i < 8 && std::abs(rPlane - lPlane) > 1; ++i) {
            const int mPlane = static_cast<int>(std::floor((lPlane + rPlane) / 2.0));
            const Vec3 mid = setCoordinate(left, planes[mPlane], right, axis);
            const double midHue = Cam16::hueRadians(mid);
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    return lerp(left, 0.5, right);
}

// Newton's method on J for the exact hue and chroma at luminance y; empty when
// the answer is outside the sRGB gamut.
std::optional<QRgb> findResultByJ(double hueRadians, double chroma, double y)
{
    const Cam16::ViewingConditions &vc = Cam16::defaultViewingConditions();
    double j = std::sqrt(y) * 11.0; // initial estimate
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    for (int round = 0; round < 5; ++round) {
        const double jNormalized = j / 100.0;
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 scaled{Cam16::unadapt(rA), Cam16::unadapt(gA), Cam16::unadapt(bA)};
        const Vec3 linrgb = ColorMath::multiply(vc.linrgbFromScaledDiscount, scaled);
        if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0)
            return std::nullopt;
        const double fnj = yFromLinrgb[0] * linrgb[0] + yFromLinrgb[1] * linrgb[1] + yFromLinrgb[2] * linrgb[2];
        if (fnj <= 0)
            return std::nullopt;
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01)
                return std::nullopt;
            return ColorMath::argbFromLinrgb(linrgb);
        }
        // Y grows roughly with the square of J, so 2 * fn(j) / j stands in for
        // the derivative.
        j = j - (fnj - y) * j / (2 * fnj);
    }
    return std::nullopt;
}

} // namespace

QRgb solve(double hueDegrees, double chroma, double lstar)
{
    if (chroma < 0.0001 || lstar < 0.0001 || lstar > 99.9999)
        return ColorMath::argbFromLstar(lstar);
    const double hueRadians = ColorMath::sanitizeDegrees(hueDegrees) / 180.0 * std::numbers::pi;
    const double y = ColorMath::yFromLstar(lstar);
    if (const auto exact = findResultByJ(hueRadians, chroma, y))
        return *exact;
    return ColorMath::argbFromLinrgb(bisectToLimit(y, hueRadians));
}

} // namespace HctSolver
