// The lines the database wizard's pages share: the heading of the database in
// hand, the supplement being made, the numbers of types, and the summary page
// (step 6) that shows the database before it is saved.
#include "dbsi/ui/databasewizard.h"

#include "dbsi/dbsinames.h"
#include "dbsi/ui/distributionsummarypage.h"
#include "dbsi/ui/headinglines.h"
#include "dbsi/ui/identitypage.h"
#include "dbsi/ui/kindcountspage.h"
#include "dbsi/ui/kindgridspage.h"
#include "dbsi/ui/parameterspage.h"
#include "dbsi/ui/recordspage.h"
#include "dbsi/ui/salepage.h"
#include "dbsi/ui/sublistpage.h"
#include "dbsi/ui/summarypage.h"
#include "dbsi/ui/wizardpagelayout.h"
#include "frame/appstate.h"
#include "frame/ui/elidedlabel.h"
#include "kit/numtext.h"

#include <QLabel>
#include <QLineEdit>

using namespace wizardlayout;

std::array<HeadingLines *, 8> DatabaseWizard::headingLines() const
{
    return {m_parameters->headingArea, m_records->headingArea,   m_kindCounts->headingArea,
            m_subLists->headingArea,   m_kindGrids->headingArea, m_sales->headingArea,
            m_distributionSummary->headingArea, m_summary->headingArea};
}

// The supplement being created, on the record and sub-list pages, beside the
// cipher; below the database's date when that is shown (a supplement added to
// a stored database), the database's name then giving way before them.
void DatabaseWizard::fillSupplementLines()
{
    const bool shown = m_s.db.Header.TaskType == 4 && m_s.flow.writeSupplement && m_s.flow.formMode <= 2;
    for (HeadingLines *lines : {m_records->headingArea, m_subLists->headingArea})
        placeSupplementLine(lines, shown, m_identity->supplementCodeEdit->text(),
                            m_identity->supplementNameEdit->text());
}

// One page's supplement lines; the name is cut to 55 characters, and further
// where the page ends.
void DatabaseWizard::placeSupplementLine(HeadingLines *lines, bool shown, const QString &code, const QString &name)
{
    lines->showSupplement(shown, text(288) + QStringLiteral(" ") + m_v.ModeGroupAbbrev + QStringLiteral(":"), code,
                          text(387) + QStringLiteral(":"), cutName(name));
}

void DatabaseWizard::fillHeadings()
{
    const DbsiHeader &h = m_s.db.Header;
    const int mode = h.LocalizationMode;
    const QString values[HeadingLines::kLines] = {
        modeDescriptionText(mode) ? text(modeDescriptionText(mode)) : QString(),
        QString::number(h.TaskType),
        h.DbsiKind == 0 ? QStringLiteral("0 (") + text(513) + QStringLiteral(")")
                        : QStringLiteral("1 (") + text(544) + QStringLiteral(")"),
        h.Code,
        m_s.cipher,
        cutName(h.Name),
        h.CreationDate,
    };
    // The summary's date: today for a new database, the stored one otherwise;
    // a correction also shows the date it will be saved with.
    const QString today = dbsiDateText();
    const QString summaryDate = m_s.flow.formMode <= 2 ? today : h.CreationDate;
    for (HeadingLines *lines : headingLines()) {
        QStringList shown(std::begin(values), std::end(values));
        // The summary shows the whole name and the date it will be saved with.
        const bool summary = lines == m_summary->headingArea;
        if (summary) {
            shown[HeadingLines::Name] = h.Name;
            shown[HeadingLines::Date] = summaryDate;
        }
        lines->setValues(shown);
        lines->showDate(summary || !h.CreationDate.isEmpty());
    }
    m_summary->value[0]->setText(modeCodeText(mode));
    m_summary->value[8]->setText(today);
    m_summary->caption[8]->setVisible(m_s.flow.formMode == 3);
    m_summary->value[8]->setVisible(m_s.flow.formMode == 3);
    const bool four = h.TaskType == 4;
    m_summary->caption[6]->setVisible(four);
    m_summary->value[6]->setVisible(four);
    const bool dist = h.TaskType == 2 || h.TaskType == 5;
    m_summary->caption[7]->setVisible(dist);
    m_summary->value[7]->setVisible(dist);
    fillSupplementLines();
}

// The supplement in hand on the sale-time page: code, name, and once stored
// its date and its place among the database's supplements. The name gives
// way where the line would leave the page.
void DatabaseWizard::showSupplementInHand(const QString &code, const QString &name, const QString &tail)
{
    const QString head = text(288) + QStringLiteral(" ") + m_v.ModeGroupAbbrev + QStringLiteral(": ") + code
                         + QStringLiteral("   ") + text(387) + QStringLiteral(": ");
    m_sales->supplementLine->setWholeText(head, cutName(name), tail);
}

// "Number of types: M" on pages 3 to 5, with the updated number (rows not
// marked for deletion) once the record grid has passed.
void DatabaseWizard::updateCountLines()
{
    const QString sp = QStringLiteral(" ");
    const QString entered = text(275) + sp + m_v.SourceShortName + QStringLiteral(": ")
                            + m_summary->value[4]->text();
    const QString updated = entered + QStringLiteral("   ") + text(530) + sp + m_v.SourceShortName
                            + QStringLiteral(": ") + QString::number(m_s.keptRecordCount);
    for (QLabel *l : {m_records->countLine, m_kindGrids->countLine})
        l->setText(entered);
    for (QLabel *l : {m_subLists->countLine, m_sales->countLine})
        l->setText(updated);
}

void DatabaseWizard::fillSummary()
{
    const DbsiHeader &h = m_s.db.Header;
    const QString sp = QStringLiteral(" ");
    m_summary->value[1]->setText(h.MoneyUnit);
    m_summary->value[2]->setText(h.TimeUnit);
    m_summary->caption[2]->setVisible(h.TaskType != 1);
    m_summary->value[2]->setVisible(h.TaskType != 1);
    const bool threshold = h.TaskType == 1 || h.TaskType >= 5;
    m_summary->caption[3]->setText(text(h.IncomeKind == 1 ? 678 : 679) + sp + m_v.ModeGroupWord1 + sp
                                   + m_v.SourceShortName + sp + text(238) + QStringLiteral(":"));
    m_summary->value[3]->setText(numtext::formatGeneral(h.ThresholdRatio, m_separator));
    m_summary->caption[3]->setVisible(threshold);
    m_summary->value[3]->setVisible(threshold);
    const bool dist = m_s.flow.distribution();
    m_summary->caption[4]->setText(text(dist ? 273 : 275) + sp + m_v.SourceShortName + QStringLiteral(":"));
    m_summary->caption[5]->setText(text(dist ? 529 : 530) + sp + m_v.SourceShortName + QStringLiteral(":"));
    if (!dist)
        m_summary->value[4]->setText(QString::number(h.RecordCount));
    updateCountLines();
}
