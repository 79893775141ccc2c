#include "text_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace TextForms
{

namespace
{

// Writes |value| (finite) with `decimals` digits after the point, rounded from
// its exact binary value with ties away from zero. The exact expansion of a
// double has at most 1074 digits after the point, so asking for that many
// leaves nothing for the library to round.
std::string roundedMagnitude(double value, int decimals)
{
    char buf[1500];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, 1074);
    std::string exact(buf, res.ptr);
    const auto point = exact.find('.');
    std::string kept = exact.substr(0, point + (decimals > 0 ? decimals + 1 : 0));
    // Everything beyond the kept digits is at least half a unit exactly when
    // its first digit is 5 or more.
    const bool up = exact[point + decimals + 1] >= '5';
    if (up) {
        int i = int(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[i] == '.')
                continue;
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                break;
            }
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    return kept;
}

QString rounded(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const std::string magnitude = roundedMagnitude(value, decimals);
    // A value that rounds to zero is written without a sign: "-0.00" means nothing to a shop owner.
    const bool zero = magnitude.find_first_not_of("0.") == std::string::npos;
    return QString::fromLatin1((std::signbit(value) && !zero ? "-" : "") + magnitude);
}

} // namespace

QString amountText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0)
        return QStringLiteral("0.0"); // -0.0 too: a signed zero is no amount

    // Shortest round-trip digits in scientific form: d[.ddd]e±XX.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    std::string digits = sci.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(sci.substr(e + 1));
    const std::string sign = value < 0 ? "-" : "";

    const double magnitude = std::fabs(value);
    if (magnitude < 1e-6 || magnitude >= 1e21) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1)
            mantissa += "." + digits.substr(1);
        const std::string exp = (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
        return QString::fromLatin1(sign + mantissa + "e" + exp);
    }

    std::string out;
    if (exponent < 0) {
        out = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else if (size_t(exponent) + 1 >= digits.size()) {
        out = digits + std::string(size_t(exponent) + 1 - digits.size(), '0') + ".0";
    } else {
        out = digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
    }
    return QString::fromLatin1(sign + out);
}

void appendAmountText(QByteArray &out, double value)
{
    // The common case straight from the shortest digits; anything the
    // shortest form writes with an exponent goes the long way.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    const std::string_view digits(buf, size_t(res.ptr - buf));
    if (std::isfinite(value) && value != 0 && digits.find('e') == std::string_view::npos) {
        out.append(digits.data(), qsizetype(digits.size()));
        if (digits.find('.') == std::string_view::npos)
            out.append(".0", 2);
        return;
    }
    out.append(amountText(value).toLatin1());
}

QString twoDecimals(double value)
{
    return rounded(value, 2);
}

QString wholeNumber(double value)
{
    return rounded(value, 0);
}

double roundToCents(double value)
{
    if (!std::isfinite(value))
        return value;
    // The same rounding as twoDecimals, so a stored amount and its text agree.
    const std::string magnitude = roundedMagnitude(value, 2);
    double result = 0;
    std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), result);
    return result == 0 ? 0.0 : (value < 0 ? -result : result);
}

namespace
{

QByteArray trimmedAscii(const QString &text)
{
    return text.trimmed().toUtf8();
}

[[noreturn]] void refuse(const char *kind, const QString &text, const char *why = nullptr)
{
    if (text.trimmed().isEmpty())
        throw ParseError(QStringLiteral("Invalid %1: empty text").arg(QLatin1String(kind)), text);
    QString description = QStringLiteral("Invalid %1: \"%2\"").arg(QLatin1String(kind), text);
    if (why)
        description += QLatin1Char(' ') + QLatin1String(why);
    throw ParseError(description, text);
}

// from_chars takes no leading '+'; a typed "+5" is still a plain number.
const char *skipPlus(const QByteArray &bytes)
{
    const char *begin = bytes.constData();
    if (bytes.size() > 1 && begin[0] == '+' && begin[1] != '-' && begin[1] != '+')
        ++begin;
    return begin;
}

} // namespace

qint64 parseInt(const QString &text)
{
    const QByteArray bytes = trimmedAscii(text);
    if (bytes.isEmpty())
        refuse("integer", text);
    const char *begin = skipPlus(bytes);
    const char *end = bytes.constData() + bytes.size();
    qint64 value = 0;
    const auto res = std::from_chars(begin, end, value, 10);
    if (res.ec == std::errc::result_out_of_range)
        refuse("integer", text, "is out of range");
    if (res.ec != std::errc() || res.ptr != end)
        refuse("integer", text);
    return value;
}

double parseDouble(const QString &text)
{
    const QByteArray bytes = trimmedAscii(text);
    if (bytes.isEmpty())
        refuse("double", text);
    const char *begin = skipPlus(bytes);
    const char *end = bytes.constData() + bytes.size();
    double value = 0;
    const auto res = std::from_chars(begin, end, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range)
        refuse("double", text, "is out of range");
    if (res.ec != std::errc() || res.ptr != end)
        refuse("double", text);
    // SQLite stores NaN as NULL and an amount of infinity means nothing.
    if (!std::isfinite(value))
        refuse("double", text, "is not a finite number");
    return value;
}

} // namespace TextForms
