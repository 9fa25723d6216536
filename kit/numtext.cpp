#include "kit/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace numtext {
namespace {

// A non-negative finite value as decimal digits: value = 0.D x 10^P, where D
// has no leading zero (an empty D is zero).
struct Decimal {
    std::string digits;
    int point = 0;
};

Decimal toDecimal(double absValue)
{
    Decimal d;
    if (absValue == 0)
        return d;
    char buf[96];
    // 51 significant digits of the exact binary value: a double never lies
    // closer than that to a halfway point of the digits kept, so rounding
    // these digits rounds the value itself. (With only 17 digits a value just
    // below a halfway point, such as 0.72491348441483249853..., was first
    // rounded onto it and then up: 0.724913484414833 instead of ...832.)
    auto res = std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific, 50);
    std::string s(buf, res.ptr);
    const auto e = s.find('e');
    std::string mant = s.substr(0, e);
    const int exp10 = std::stoi(s.substr(e + 1));
    for (char c : mant)
        if (c >= '0' && c <= '9')
            d.digits.push_back(c);
    d.point = exp10 + 1;
    return d;
}

// Keeps the first `keep` digits, rounding halves away from zero; a carry out
// of the first digit moves the point.
void roundTo(Decimal &d, int keep)
{
    if (keep >= int(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9') {
            d.digits[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.point = 0;
}

// Digit i of the integer-and-fraction layout: position 0 is the first
// integer digit of a number with `point` integer digits.
char digitAt(const Decimal &d, int index)
{
    return index >= 0 && index < int(d.digits.size()) ? d.digits[size_t(index)] : '0';
}

// Blanks and control characters around a number are ignored.
bool isBlank(QChar c)
{
    return c.unicode() <= 32 || c.unicode() == 127 || c.isSpace();
}

QString trimmedText(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

QString nonFinite(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

QString formatGeneral(double value, QChar separator)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    Decimal d = toDecimal(std::fabs(value));
    roundTo(d, 15);
    if (d.digits.empty())
        return QStringLiteral("0");
    QString out;
    if (value < 0)
        out += QLatin1Char('-');
    const int exp10 = d.point - 1;
    // Fixed when at least kFixedNotationMin (1E-5) and at most 15 integer digits.
    const bool fixed = exp10 >= -5 && d.point <= 15;
    if (fixed) {
        if (d.point <= 0) {
            out += QLatin1Char('0');
            out += separator;
            out += QString(-d.point, QLatin1Char('0'));
            out += QString::fromLatin1(d.digits.data(), qsizetype(d.digits.size()));
        } else {
            for (int i = 0; i < d.point; ++i)
                out += QLatin1Char(digitAt(d, i));
            if (int(d.digits.size()) > d.point) {
                out += separator;
                out += QString::fromLatin1(d.digits.data() + d.point, qsizetype(d.digits.size()) - d.point);
            }
        }
        return out;
    }
    out += QLatin1Char(d.digits[0]);
    if (d.digits.size() > 1) {
        out += separator;
        out += QString::fromLatin1(d.digits.data() + 1, qsizetype(d.digits.size()) - 1);
    }
    out += QLatin1Char('E');
    out += QString::number(exp10);
    return out;
}

QString formatFixed(double value, int decimals, QChar separator)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    decimals = std::clamp(decimals, 0, 18);
    Decimal d = toDecimal(std::fabs(value));
    roundTo(d, d.point + decimals);
    QString out;
    if (value < 0 && !d.digits.empty())
        out += QLatin1Char('-');
    if (d.point <= 0) {
        out += QLatin1Char('0');
    } else {
        for (int i = 0; i < d.point; ++i)
            out += QLatin1Char(digitAt(d, i));
    }
    if (decimals > 0) {
        out += separator;
        for (int i = 0; i < decimals; ++i)
            out += QLatin1Char(digitAt(d, d.point + i));
    }
    return out;
}

QString formatInt(qint64 value)
{
    return QString::number(value);
}

std::optional<double> parseReal(const QString &text, QChar separator)
{
    const QString t = trimmedText(text);
    if (t.isEmpty())
        return std::nullopt;
    std::string s;
    s.reserve(size_t(t.size()));
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) {
        if (t[i] == QLatin1Char('-'))
            s.push_back('-');
        ++i;
    }
    int mantDigits = 0;
    bool sepSeen = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            s.push_back(char(c.unicode()));
            ++mantDigits;
        } else if (c == separator && !sepSeen) {
            sepSeen = true;
            s.push_back('.');
        } else {
            break;
        }
    }
    if (mantDigits == 0)
        return std::nullopt;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        s.push_back('e');
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
            s.push_back(char(t[i].unicode()));
            ++i;
        }
        int expDigits = 0;
        for (; i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
            s.push_back(char(t[i].unicode()));
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    // from_chars wants a digit before the point and no "+".
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    else if (const auto p = s.find('.'); p != std::string::npos && (p == 0 || s[p - 1] == '-'))
        s.insert(p, 1, '0');
    const auto e = s.find('e');
    if (e != std::string::npos && e > 0 && s[e - 1] == '.')
        s.erase(e - 1, 1);
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint32> parseInt(const QString &text)
{
    const QString t = trimmedText(text);
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool neg = false;
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) {
        neg = t[0] == QLatin1Char('-');
        ++i;
    }
    if (i == t.size())
        return std::nullopt;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
        if (v > qint64(1) << 32)
            return std::nullopt;
    }
    if (neg)
        v = -v;
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(v);
}

} // namespace numtext
