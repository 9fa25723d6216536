// Every caption of every window and wizard page shows whole in both shells at
// the window's size: one table of walks through the program, each run in the
// English and in the Russian shell.
#include "tests/captions/captionwalks.h"
#include "tests/support/captionfit.h"

#include <QApplication>
#include <ostream>

void registerWindows();

void CaptionTest::check(QWidget *window, const QString &where)
{
    ASSERT_NE(window, nullptr) << where.toStdString();
    flush();
    const QStringList cuts = captionfit::cutCaptions(window);
    EXPECT_TRUE(cuts.isEmpty()) << "[" << shell.toStdString() << "] " << where.toStdString() << ":\n  "
                                << cuts.join(QStringLiteral("\n  ")).toStdString();
}

namespace {

struct WalkInShell {
    CaptionWalk walk;
    const char *shell;
};

// The row as its test's name reads.
void PrintTo(const WalkInShell &row, std::ostream *out)
{
    *out << row.walk.name << " in " << row.shell;
}

std::vector<WalkInShell> everyWalk()
{
    std::vector<WalkInShell> rows;
    for (const auto &walks : {taskWizardWalks(), databaseWizardWalks(), windowWalks()})
        for (const CaptionWalk &walk : walks)
            for (const char *shell : {"eng", "rus"})
                rows.push_back({walk, shell});
    return rows;
}

class CaptionsWhole : public CaptionTest, public ::testing::WithParamInterface<WalkInShell> {};

} // namespace

TEST_P(CaptionsWhole, EveryCaptionShowsWhole)
{
    registerWindows();
    shell = QString::fromLatin1(GetParam().shell);
    GetParam().walk.run(*this);
}

INSTANTIATE_TEST_SUITE_P(Walks, CaptionsWhole, ::testing::ValuesIn(everyWalk()),
                         [](const ::testing::TestParamInfo<WalkInShell> &info) {
                             return info.param.walk.name + "_" + info.param.shell;
                         });
