#include "dbsi/ui/kindcountspage.h"

#include "dbsi/wizardsession.h"
#include "frame/result.h"
#include "frame/texttrim.h"

#include "dbsi/ui/fieldkeyrules.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kKindWidth = 96; // a kind's name wraps to this width over its count

// The width of the longest word of a text, in the label's font: a word-wrapping
// label that narrow would cut the word at its sides.
int widestWord(const QLabel *label, const QString &text)
{
    int widest = 0;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(word));
    return widest;
}
} // namespace

KindCountsPage::KindCountsPage(QWidget *parent) : DatabaseWizardPage(parent)
{
    headingArea = new HeadingLines(HeadingLines::Shape::TwoColumns, this);
    title = new QLabel(this);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignHCenter);

    auto *kinds = new QGridLayout;
    kinds->setHorizontalSpacing(6);
    kinds->setVerticalSpacing(4);
    for (int k = 1; k <= 5; ++k) {
        kindName[k] = new QLabel(this);
        kindName[k]->setTextFormat(Qt::PlainText);
        kindName[k]->setWordWrap(true);
        kindName[k]->setAlignment(Qt::AlignCenter);
        kindName[k]->setFixedWidth(kKindWidth);
        countEdit[k] = new QLineEdit(QStringLiteral("0"), this);
        countEdit[k]->setMaxLength(4);
        countEdit[k]->setFixedWidth(countEdit[k]->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        setDatabaseFieldRule(countEdit[k], DatabaseFieldRule::Count);
        kindName[k]->setBuddy(countEdit[k]);
        kinds->addWidget(kindName[k], 0, k, Qt::AlignHCenter | Qt::AlignBottom);
        kinds->addWidget(countEdit[k], 1, k, Qt::AlignHCenter);
    }
    // The five columns stand together in the middle of the page.
    kinds->setColumnStretch(0, 1);
    kinds->setColumnStretch(6, 1);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 4);
    page->setSpacing(0);
    page->addWidget(headingArea);
    page->addSpacing(50);
    page->addWidget(title);
    page->addSpacing(20);
    page->addLayout(kinds);
    page->addStretch(1);
}

QLabel *KindCountsPage::line(Line which) const
{
    return which == Line::Title ? title : nullptr;
}

// ---- the session ---------------------------------------------------------------

void KindCountsPage::load(DatabaseWizardSession &s)
{
    const QString sp = QStringLiteral(" ");
    title->setText(s.text(1019) + sp + s.vocabulary.SourceShortName + sp + s.text(800) + QStringLiteral(":"));
    // Every kind's column is as wide as the longest word of any kind's name,
    // so that each name wraps at its blanks and shows whole.
    int width = kKindWidth;
    for (int k = 1; k <= 5; ++k) {
        kindName[k]->setText(distributionKindName(s.shell(), k));
        width = std::max(width, widestWord(kindName[k], kindName[k]->text()) + 2 * kindName[k]->margin() + 4);
        countEdit[k]->setText(s.kindCountTexts[k - 1]);
        countEdit[k]->setEnabled(!s.viewing());
    }
    for (int k = 1; k <= 5; ++k)
        kindName[k]->setFixedWidth(width);
    showHeadings(headingArea, s);
}

void KindCountsPage::store(DatabaseWizardSession &s)
{
    for (int k = 1; k <= 5; ++k)
        s.kindCountTexts[k - 1] = countEdit[k]->text();
}

QWidget *KindCountsPage::firstFocus(const DatabaseWizardSession &s) const
{
    return s.viewing() ? nullptr : countEdit[1];
}

QWidget *KindCountsPage::controlAt(const Failure &f) const
{
    return f.isAt(DatabaseWizardField::KindCount) && f.row >= 1 && f.row <= 5 ? countEdit[f.row] : nullptr;
}
