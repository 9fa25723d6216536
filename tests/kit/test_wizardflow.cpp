// The walk along a wizard's flow table: the operation runs and the walk moves
// on, except where the operation fails, stays or moved itself; rows a walk
// does not take are passed both ways; a repeating row comes round again.
#include "kit/wizardflow.h"

#include <gtest/gtest.h>

namespace {

enum class Page { A, B, C, D };

struct Toy {
    bool takesC = true;
    bool failB = false;
    bool stayB = false;
    bool jumpFromA = false;
    int rounds = 0;     // rounds of B left
    QList<Page> ran;    // the pages whose operation ran, in order
    FlowWalk<Toy, int, Page> walk{rows};

    static std::span<const FlowRow<Toy, int, Page>> rows(const Toy &);
};

Status onA(Toy &t)
{
    t.ran << Page::A;
    if (t.jumpFromA)
        t.walk.enter(4, t); // stands on D before it is done
    return {};
}
Status onB(Toy &t)
{
    t.ran << Page::B;
    if (t.stayB)
        t.walk.stay();
    return t.failB ? Status(fail(QStringLiteral("no"))) : Status{};
}
bool takesC(const Toy &t) { return t.takesC; }
bool againB(Toy &t) { return t.rounds-- > 0; }

constexpr FlowRow<Toy, int, Page> kRows[] = {
    {1, Page::A, onA},
    {2, Page::B, onB, nullptr, againB},
    {3, Page::C, nullptr, takesC},
    {4, Page::D},
};

std::span<const FlowRow<Toy, int, Page>> Toy::rows(const Toy &) { return kRows; }

} // namespace

TEST(FlowWalk, NextMovesOnUnlessTheOperationFailsStaysOrMovedItself)
{
    Toy t;
    t.walk.restart(t);
    ASSERT_TRUE(t.walk.next(t).ok());
    EXPECT_EQ(t.walk.page(), Page::B);
    t.failB = true;
    EXPECT_FALSE(t.walk.next(t).ok());
    EXPECT_EQ(t.walk.page(), Page::B);
    t.failB = false;
    t.stayB = true;
    ASSERT_TRUE(t.walk.next(t).ok());
    EXPECT_EQ(t.walk.page(), Page::B);
    t.stayB = false;
    ASSERT_TRUE(t.walk.next(t).ok());
    EXPECT_EQ(t.walk.page(), Page::C);
    EXPECT_EQ(t.ran, (QList<Page>{Page::A, Page::B, Page::B, Page::B}));

    // An operation that moved the walk itself is left where it went.
    Toy j;
    j.jumpFromA = true;
    j.walk.restart(j);
    ASSERT_TRUE(j.walk.next(j).ok());
    EXPECT_EQ(j.walk.page(), Page::D);
}

TEST(FlowWalk, RowsNotTakenArePassedBothWaysAndARepeatingRowComesRound)
{
    Toy t;
    t.takesC = false;
    t.rounds = 2;
    t.walk.restart(t);
    QList<int> stages{t.walk.stage()};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(t.walk.next(t).ok());
        stages << t.walk.stage();
    }
    EXPECT_EQ(stages, (QList<int>{1, 2, 2, 2, 4}));
    EXPECT_EQ(t.walk.path(t), (QList<int>{1, 2, 4}));
    EXPECT_EQ(t.walk.stages(t), (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(t.walk.back(t));
    EXPECT_EQ(t.walk.stage(), 2);
    EXPECT_TRUE(t.walk.back(t));
    EXPECT_TRUE(t.walk.atFirst());
    EXPECT_FALSE(t.walk.back(t));
    EXPECT_FALSE(t.walk.enter(3, t)); // not taken: the walk stays
    EXPECT_TRUE(t.walk.atFirst());
    t.takesC = true;
    EXPECT_TRUE(t.walk.takes(3, t));
    EXPECT_TRUE(t.walk.enter(3, t));
    EXPECT_EQ(t.walk.page(), Page::C);
}
