/*
 * DatabaseWizardPage is the shared base of the database wizard's pages. It fits captions to labels
 * through one measuring label made at construction. It also fills the heading lines and the lines
 * over a grid from the session's header and vocabulary, and gives grids their column forms, titles
 * and a view-only lock. When a check fails, the focus goes to the visible grid, so every grid page
 * only has to list its grids through grids().
 */
#include "dbsi/ui/databasewizardpage.h"

#include "dbsi/dbsinames.h"
#include "dbsi/ui/headinglines.h"
#include "kit/ui/wizardgrid.h"
#include "dbsi/ui/wizardpagelayout.h"
#include "dbsi/wizardsession.h"
#include "frame/ui/hyphenatelabel.h"

#include <QLabel>

DatabaseWizardPage::DatabaseWizardPage(QWidget *parent) : WizardPageBase(FailureFocus{}, parent)
{
    // The measuring label is made once here and reused by every call to fit.
    m_measure = createMeasuringLabel(this);
}

QString DatabaseWizardPage::fit(const QString &caption, QLabel *label) const
{
    // The caption is fitted to whatever width the label has at the moment of the call.
    return fitCaption(m_measure, caption, label->width());
}

void DatabaseWizardPage::applyTitles(WizardGrid *g, const QStringList &t)
{
    g->setTitles(t, 1); // the description title breaks at its blanks only
}

void DatabaseWizardPage::showHeadings(HeadingLines *lines, const DatabaseWizardSession &s, bool summary)
{
    const DbsiHeader &h = s.db.Header;
    const WizardVocabulary &v = s.vocabulary;
    const QString sp = QStringLiteral(" ");
    // The seven captions pair by position with the seven values below. The (A), (B) and (C) marks
    // tie the task-type, kind and code lines to the cipher line.
    lines->setCaptions({
        s.text(771) + QStringLiteral(":"),
        s.text(1017) + QStringLiteral(" (A):"),
        trimmedText(s.text(904)) + sp + v.ModeGroupAbbrev + QStringLiteral(" (B):"),
        trimmedText(s.text(293)) + sp + v.ModeGroupAbbrev + QStringLiteral(" (C):"),
        trimmedText(s.text(976)) + sp + v.ModeGroupAbbrev + QStringLiteral(" (<A><B>_<C>):"),
        s.text(385) + sp + v.ModeGroupAbbrev + QStringLiteral(":"),
        s.text(168) + sp + v.ModeGroupAbbrev + QStringLiteral(":"),
    });
    const int mode = h.LocalizationMode;
    QStringList values = {
        modeDescriptionText(mode) ? s.text(modeDescriptionText(mode)) : QString(),
        QString::number(h.TaskType),
        h.DbsiKind == 0 ? QStringLiteral("0 (") + s.text(513) + QStringLiteral(")")
                        : QStringLiteral("1 (") + s.text(544) + QStringLiteral(")"),
        h.Code,
        s.cipher,
        wizardlayout::cutName(h.Name),
        h.CreationDate,
    };
    if (summary) {
        // The date a new database is saved with is today's; a stored one keeps its own.
        values[HeadingLines::Name] = h.Name;
        // Outside the summary the name stays cut and the stored date is shown.
        values[HeadingLines::Date] = s.flow.newDatabase() ? dbsiDateText() : h.CreationDate;
    }
    lines->setValues(values);
    // Outside the summary, a header with no date hides the date line. The summary always shows it.
    lines->showDate(summary || !h.CreationDate.isEmpty());
}

// The name is cut to 55 characters, and further where the page ends.
void DatabaseWizardPage::showSupplementLine(HeadingLines *lines, const DatabaseWizardSession &s, bool shown,
                                            const QString &code, const QString &name)
{
    lines->showSupplement(shown, s.text(288) + QStringLiteral(" ") + s.vocabulary.ModeGroupAbbrev + QStringLiteral(":"),
                          code, s.text(387) + QStringLiteral(":"), wizardlayout::cutName(name));
}

void DatabaseWizardPage::showGridLines(HeadingLines *lines, QLabel *countLine, QLabel *separatorLine,
                                       const DatabaseWizardSession &s, bool updated)
{
    const QString sp = QStringLiteral(" ");
    // With 12 types entered and 10 kept, an updated line reads "<text 275> <source>: 12   <text
    // 530> <source>: 10".
    QString count = s.text(275) + sp + s.vocabulary.SourceShortName + QStringLiteral(": ")
                    + QString::number(s.enteredTypeCount());
    if (updated)
        count += QStringLiteral("   ") + s.text(530) + sp + s.vocabulary.SourceShortName + QStringLiteral(": ")
                 + QString::number(s.keptRecordCount);
    countLine->setText(count);
    separatorLine->setText(s.text(173) + QStringLiteral(" - ") + QString(s.separator()));
    // The headings use the non-summary form, so the name is shown cut.
    showHeadings(lines, s);
}

void DatabaseWizardPage::formGridColumns(const FieldTextForm &number)
{
    for (WizardGrid *g : grids())
        g->columnForm = [number](int column) { return databaseGridForm(column, number); };
}

void DatabaseWizardPage::lockGrids()
{
    for (WizardGrid *g : grids())
        g->setViewOnly(true);
}

QWidget *DatabaseWizardPage::controlAt(const Failure &) const
{
    WizardGrid *shown = nullptr;
    // If several grids are visible, the last one in grids() order wins. With none visible the
    // result is null.
    for (WizardGrid *g : grids())
        if (g->isVisible())
            shown = g;
    return shown;
}

DatabaseWizardPage::GridTitles DatabaseWizardPage::gridTitles(const DatabaseWizardSession &s)
{
    const QString ssn = s.vocabulary.SourceShortName;
    const QString sp = QStringLiteral(" ");
    const QString money = s.db.Header.MoneyUnit;
    // The units are read from the header at call time. A MoneyUnit "$" and TimeUnit "h" give "
    // ($)" and " ($/h)", and empty units give " ()" and " (/)".
    return {trimmedText(s.text(904)) + sp + ssn,
            trimmedText(s.text(590)) + sp + ssn,
            QStringLiteral(" (") + money + QStringLiteral(")"),
            QStringLiteral(" (") + money + QStringLiteral("/") + s.db.Header.TimeUnit + QStringLiteral(")"),
            s.text(706) + sp + ssn + QStringLiteral(" (*)"),
            s.text(707) + QStringLiteral(" (*)")};
}
