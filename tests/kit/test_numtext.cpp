// The number formatter and parser, with both decimal separators.
#include "kit/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace numtext;

namespace {

// One expected result of formatGeneral: the value and its text with "," as separator.
struct GeneralCase {
    double value;
    const char *comma; // written with ","; the "." form is the same with "."
};

// Plain digits are expected from 1e-5 up to just below 1e15; smaller or larger values switch to
// "E" with no "+" and no leading zeros. Up to 15 significant digits are kept and trailing zeros
// are dropped, and -0 prints as "0". For example, 1234567890123456 rounds to 1,23456789012346 and
// gets E15, and rounding can carry into the next power, as 9.9999999999999999e14 becoming "1E15".
const GeneralCase kGeneral[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {1.0, "1"},
    {-1.0, "-1"},
    {0.5, "0,5"},
    {100.0, "100"},
    {123.456, "123,456"},
    {0.1 + 0.2, "0,3"},
    {1.0 / 3.0, "0,333333333333333"},
    {2.0 / 3.0, "0,666666666666667"},
    {1e-5, "0,00001"},
    {1.5e-5, "0,000015"},
    {1e-6, "1E-6"},
    {1.5e-7, "1,5E-7"},
    {-2.5e-9, "-2,5E-9"},
    {999999999999999.0, "999999999999999"},
    {1e15, "1E15"},
    {1234567890123456.0, "1,23456789012346E15"},
    {-2.5e20, "-2,5E20"},
    {9.9999999999999999e14, "1E15"},
    {0.0000099999999999999999, "0,00001"},
    {12345.678901234567, "12345,6789012346"},
    // Just below a halfway point (0.72491348441483249853...): rounds down.
    {0.7249134844148325, "0,724913484414832"},
    {0.40624088339545850, "0,406240883395458"},
    {1e300, "1E300"},
    {5e-324, "4,94065645841247E-324"},
};

} // namespace

TEST(NumText, GeneralFormBothSeparators)
{
    for (const auto &c : kGeneral) {
        const QString comma = QString::fromLatin1(c.comma);
        EXPECT_EQ(formatGeneral(c.value, QLatin1Char(',')), comma) << c.value;
        // The "." text is derived by swapping every ",", which works because no expected string
        // contains a ".".
        QString dot = comma;
        dot.replace(QLatin1Char(','), QLatin1Char('.'));
        EXPECT_EQ(formatGeneral(c.value, QLatin1Char('.')), dot) << c.value;
        // Every text written reads back to the value rounded to 15 digits.
        for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
            const auto back = parseReal(formatGeneral(c.value, sep), sep);
            ASSERT_TRUE(back.has_value()) << c.comma;
            // The texts are compared rather than the doubles, because reading back 15 digits need
            // not give the exact original double.
            EXPECT_EQ(formatGeneral(*back, sep), formatGeneral(c.value, sep));
            // Zero is skipped here because the ratio below would divide by it.
            if (c.value != 0) {
                EXPECT_NEAR(*back / c.value, 1.0, 1e-14) << c.comma;
            }
        }
    }
    // The special values stay outside the table, so the parse-back loop never sees them, and they
    // are checked with "," only.
    EXPECT_EQ(formatGeneral(std::numeric_limits<double>::infinity(), QLatin1Char(',')), QStringLiteral("INF"));
    EXPECT_EQ(formatGeneral(std::nan(""), QLatin1Char(',')), QStringLiteral("NAN"));
}

TEST(NumText, FixedForm)
{
    struct Case {
        double value;
        int decimals;
        const char *comma;
    };
    // Rounding acts on the stored binary value. 2.675 and -1.005 lie just below their halves in
    // magnitude and round toward zero, while exact ties such as 0.125 and 2.5 (at 0 decimals)
    // round away from zero. A negative result that rounds to zero loses its sign ("0,00"), 999.999
    // carries into "1000,00", and 1e20 is written out in full with no exponent.
    const Case cases[] = {
        {0.0, 2, "0,00"},       {100.0, 2, "100,00"},   {0.15, 2, "0,15"},
        {0.125, 2, "0,13"},     {2.675, 2, "2,67"},     {-1.005, 2, "-1,00"},
        {-0.001, 2, "0,00"},    {0.0577350269, 2, "0,06"}, {999.999, 2, "1000,00"},
        {0.9, 2, "0,90"},       {0.001, 3, "0,001"},    {-0.4, 3, "-0,400"},
        {12.34, 1, "12,3"},     {2.5, 0, "3"},          {1e20, 2, "100000000000000000000,00"},
        {0.0049, 2, "0,00"},    {0.005, 2, "0,01"},
    };
    for (const auto &c : cases) {
        const QString comma = QString::fromLatin1(c.comma);
        EXPECT_EQ(formatFixed(c.value, c.decimals, QLatin1Char(',')), comma) << c.value;
        QString dot = comma;
        dot.replace(QLatin1Char(','), QLatin1Char('.'));
        EXPECT_EQ(formatFixed(c.value, c.decimals, QLatin1Char('.')), dot) << c.value;
    }
}

TEST(NumText, ParserTable)
{
    struct Case {
        const char *text; // "," stands for the separator in use, "." for the other one
        bool ok;
        double value;
    };
    // Blanks around the text are trimmed and a sign is optional. The integer part or the fraction
    // part may be empty, but not both. An exponent needs digits after its optional sign, and "e"
    // is accepted as well as "E". The other separator, digit groups, words and values out of range
    // such as 1E400 are rejected.
    const Case cases[] = {
        {"0", true, 0},          {"12", true, 12},          {"-12", true, -12},
        {"+3", true, 3},         {"0,5", true, 0.5},        {"0,", true, 0},
        {"12,", true, 12},       {",5", true, 0.5},         {"-,5", true, -0.5},
        {"  7,25 ", true, 7.25}, {"1E-6", true, 1e-6},      {"1,5E-7", true, 1.5e-7},
        {"2e3", true, 2000},     {"1E+2", true, 100},       {"1,E2", true, 100},
        {"0012", true, 12},      {"", false, 0},            {"   ", false, 0},
        {",", false, 0},         {"-", false, 0},           {"+", false, 0},
        {"1E", false, 0},        {"1E-", false, 0},         {"1,2,3", false, 0},
        {"1.5", false, 0},       {"1 000", false, 0},       {"abc", false, 0},
        {"12a", false, 0},       {"E5", false, 0},          {"inf", false, 0},
        {"nan", false, 0},       {"1E400", false, 0},       {"--1", false, 0},
    };
    for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        const QChar other = sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        for (const auto &c : cases) {
            QString t = QString::fromLatin1(c.text);
            // Commas first become a 0xFFFF placeholder, which turns into sep only after all dots
            // have become the other separator. With sep "." this turns "1,5" into "1.5", while
            // "1.5" becomes "1,5" and must fail.
            for (QChar &ch : t) {
                if (ch == QLatin1Char(','))
                    ch = QChar(0xFFFF);
                else if (ch == QLatin1Char('.'))
                    ch = other;
            }
            t.replace(QChar(0xFFFF), sep);
            const auto v = parseReal(t, sep);
            EXPECT_EQ(v.has_value(), c.ok) << qPrintable(t);
            // The value is checked only when success was expected and happened; a mismatch in
            // success is already reported above.
            if (c.ok && v) {
                EXPECT_DOUBLE_EQ(*v, c.value) << qPrintable(t);
            }
        }
    }
}

TEST(NumText, IntegerParser)
{
    EXPECT_EQ(parseInt(QStringLiteral("0")), 0);
    EXPECT_EQ(parseInt(QStringLiteral(" 9999 ")), 9999);
    // Control characters around the number are dropped like blanks, and parseReal does the same,
    // as the next line shows.
    EXPECT_EQ(parseInt(QStringLiteral("\x01" "12\t\x1f")), 12); // control characters around
    EXPECT_EQ(parseReal(QStringLiteral("\x02" "0,5\x7f"), QLatin1Char(',')), 0.5);
    EXPECT_EQ(parseInt(QStringLiteral("-1")), -1);
    EXPECT_EQ(parseInt(QStringLiteral("0012")), 12);
    // The accepted range ends at 2147483647; one more, or any longer number, gives no value.
    EXPECT_EQ(parseInt(QStringLiteral("2147483647")), 2147483647);
    EXPECT_FALSE(parseInt(QStringLiteral("2147483648")));
    EXPECT_FALSE(parseInt(QStringLiteral("99999999999999999999")));
    EXPECT_FALSE(parseInt(QStringLiteral("1,5")));
    EXPECT_FALSE(parseInt(QStringLiteral("")));
    EXPECT_FALSE(parseInt(QStringLiteral("-")));
    EXPECT_FALSE(parseInt(QStringLiteral("1E3")));
    EXPECT_EQ(formatInt(-42), QStringLiteral("-42"));
}
