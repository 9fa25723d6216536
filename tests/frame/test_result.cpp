/*
 * Result carries either a value or a failure message. Here half fails on odd input through fail(),
 * and even turns that Result into a Status by passing its failure on.
 */
#include "frame/result.h"

#include <gtest/gtest.h>

namespace {
Result<int> half(int n)
{
    if (n % 2)
        return fail(QStringLiteral("odd: %1").arg(n));
    return n / 2;
}
Status even(int n) { return half(n) ? Status() : half(n).failure(); }
} // namespace

TEST(Result, CarriesValueOrMessage)
{
    auto r = half(8);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r, 4);
    EXPECT_TRUE(r.message().isEmpty());
    auto bad = half(3);
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.message(), QStringLiteral("odd: 3"));
    EXPECT_TRUE(even(2).ok());
    EXPECT_EQ(even(5).message(), QStringLiteral("odd: 5"));
}
