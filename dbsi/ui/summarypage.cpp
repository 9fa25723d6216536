/*
 * Shows the database's settings as caption and value pairs under a centred title and the heading
 * lines. load sets every caption and value from the session, then shows only the lines that the
 * task type and mode call for. The value lines are, in order: mode code, money unit, time unit,
 * threshold ratio, entered types, kept records, supplements, kinds and date.
 */
#include "dbsi/ui/summarypage.h"

#include "dbsi/wizardsession.h"
#include "frame/result.h"
#include "frame/texttrim.h"
#include "dbsi/dbsinames.h"
#include "kit/numtext.h"

#include "dbsi/ui/wizardpagelayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using wizardlayout::plainLabel;

} // namespace

SummaryPage::SummaryPage(QWidget *parent) : DatabaseWizardPage(parent)
{
    title = plainLabel(this);
    title->setAlignment(Qt::AlignHCenter);
    headingArea = new HeadingLines(HeadingLines::Shape::OneColumn, this);

    auto *lines = new QGridLayout;
    lines->setHorizontalSpacing(10);
    lines->setVerticalSpacing(4);
    // Each line is a caption in column 0 and a value in column 1; only column 1 stretches.
    for (int i = 0; i < kLines; ++i) {
        caption[i] = plainLabel(this);
        value[i] = plainLabel(this);
        lines->addWidget(caption[i], i, 0);
        lines->addWidget(value[i], i, 1);
    }
    lines->setColumnStretch(1, 1);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 8, 10, 4);
    page->setSpacing(4);
    page->addWidget(title);
    page->addWidget(headingArea);
    page->addLayout(lines);
    page->addStretch(1);
}

QLabel *SummaryPage::line(Line which) const
{
    return which == Line::Title ? title : nullptr;
}

// ---- the session ---------------------------------------------------------------

void SummaryPage::load(DatabaseWizardSession &s)
{
    const DbsiHeader &h = s.db.Header;
    const WizardVocabulary &v = s.vocabulary;
    const QString sp = QStringLiteral(" ");
    title->setText(s.text(534) + sp + v.ModeGroupName + QStringLiteral(":"));
    // Captions 0 to 2 come from this table; each of the others is built on its own below.
    const int summaryTexts[] = {783, 196, 195};
    for (int i = 0; i < 3; ++i)
        caption[i]->setText(s.text(summaryTexts[i]) + QStringLiteral(":"));
    caption[6]->setText(trimmedText(s.text(944)) + sp + v.ModeGroupAbbrev + QStringLiteral(":"));
    caption[7]->setText(s.text(772) + sp + v.SourceShortName + QStringLiteral(":"));
    caption[8]->setText(s.text(166) + sp + v.ModeGroupAbbrev + QStringLiteral(":"));
    // Caption 3 depends on the income kind: kind 1 takes 678 and any other kind takes 679.
    caption[3]->setText(s.text(h.IncomeKind == 1 ? 678 : 679) + sp + v.ModeGroupWord1 + sp + v.SourceShortName + sp
                        + s.text(238) + QStringLiteral(":"));
    const bool dist = s.flow.distribution();
    caption[4]->setText(s.text(dist ? 273 : 275) + sp + v.SourceShortName + QStringLiteral(":"));
    caption[5]->setText(s.text(dist ? 529 : 530) + sp + v.SourceShortName + QStringLiteral(":"));
    value[0]->setText(modeCodeText(h.LocalizationMode));
    value[1]->setText(h.MoneyUnit);
    value[2]->setText(h.TimeUnit);
    // The threshold is formatted with the session's decimal separator.
    value[3]->setText(numtext::formatGeneral(h.ThresholdRatio, s.separator()));
    value[4]->setText(QString::number(s.enteredTypeCount()));
    value[5]->setText(QString::number(s.keptRecordCount));
    value[6]->setText(QString::number(s.summarySupplementCount()));
    value[7]->setText(s.kindsText);
    value[8]->setText(dbsiDateText());
    // The threshold line is shown for type 1 and types 5 and above; for example, type 6 shows it
    // and type 4 does not.
    const bool threshold = h.TaskType == 1 || h.TaskType >= 5;
    // Type 1 hides the time unit, only type 4 shows the supplements, and the date line shows only
    // when correcting.
    const bool shown[kLines] = {true, true, h.TaskType != 1, threshold, true, true,
                                h.TaskType == 4, dist, s.mode == DatabaseWizardMode::Correct};
    for (int i = 0; i < kLines; ++i) {
        caption[i]->setVisible(shown[i]);
        value[i]->setVisible(shown[i]);
    }
    showHeadings(headingArea, s, true);
}
