// The database wizard's parameters page (step 2): money and time units, the
// number of types and the threshold ratio, checked when the user goes on.
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/kindcountspage.h"
#include "dbsi/ui/kindgridspage.h"
#include "dbsi/ui/recordspage.h"
#include "dbsi/ui/wizardpagelayout.h"

#include "dbsi/dbsinames.h"
#include "dbsi/ui/fieldkeyfilter.h"
#include "dbsi/ui/identitypage.h"
#include "dbsi/ui/importpanel.h"
#include "dbsi/ui/parameterspage.h"
#include "dbsi/wizardchecks.h"
#include "frame/paths.h"
#include "frame/ui/accessibility.h"
#include "frame/ui/hyphenatelabel.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/numtext.h"
#include "kit/ui/wizardgrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace wizardlayout;

QWidget *DatabaseWizard::databaseImportPanel() const
{
    return m_parameters->databaseImportPanel;
}

QWidget *DatabaseWizard::supplementImportPanel() const
{
    return m_parameters->supplementImportPanel;
}

// ---- step 2 ----------------------------------------------------------------------

void DatabaseWizard::ValidateParametersPage()
{
    DbsiHeader &h = m_s.db.Header;
    // The supplement counters start from zero on every pass through page 2.
    m_s.flow.supplementCount = 0;
    m_s.flow.currentSupplement = 0;
    // The first Next in task 4, form 2, writing both files, swaps the database panel for the
    // supplement panel and stays on page 2. Because the database panel is then hidden, the
    // following Next skips this branch and runs the checks below.
    if (m_s.flow.taskType == 4 && m_s.flow.formMode == 2 && m_s.flow.writeMainFile && m_s.flow.writeSupplement
        && m_parameters->databaseImportPanel->isVisible()) {
        // The supplement import stage: the supplements of the database in hand
        // (the imported one, or the new one's own cipher) are offered.
        m_parameters->databaseImportPanel->hide();
        m_parameters->supplementImportPanel->show();
        m_s.flow.forward();
        updateCaption();
        // If the supplements can't be listed, the page stays with the supplement panel already
        // shown.
        if (!listSupplements())
            return;
        bool taken = false;
        // The new supplement's cipher counts as taken if any listed supplement already carries it.
        // The focus then goes to the identity page's code field.
        for (const DbsiSupplementListEntry &e : m_s.supplementList)
            taken = taken || e.SupplementCipher == m_s.supplementCipher;
        if (taken) {
            m_identity->supplementCodeEdit->setFocus();
            showWarning(this, supplementTakenMessage(m_state.Shell, m_v));
            return;
        }
        QComboBox *list = m_parameters->supplementImportPanel->list;
        // The list is rebuilt with "none" at index 0 and entry i at index i + 1, which is the
        // layout abtnImportClick reads with k - 1.
        list->clear();
        list->addItem(QStringLiteral("none"));
        for (const DbsiSupplementListEntry &e : m_s.supplementList)
            list->addItem(QLatin1Char('[') + e.SupplementCipher + QStringLiteral("] ") + e.Name);
        list->setCurrentIndex(0);
        return;
    }
    // Task type 3's record grid holds only whole counts (fillRecordGrid), so its separator line is
    // hidden.
    m_records->separatorLine->setVisible(m_s.flow.taskType != 3);
    m_records->keyHint->setVisible(m_s.flow.formMode != 4 && m_s.flow.writeMainFile);
    ParametersInput in;
    // isVisibleTo asks relative to the page, so the answer holds even while the page itself is not
    // on screen.
    in.countShown = m_parameters->countEdit->isVisibleTo(m_parameters);
    in.countText = m_parameters->countEdit->text();
    in.thresholdShown = m_parameters->thresholdEdit->isVisibleTo(m_parameters);
    in.thresholdText = m_parameters->thresholdEdit->text();
    in.incomeKind = h.IncomeKind;
    in.separator = m_separator;
    // The old count is saved before a successful check overwrites RecordCount.
    if (in.countShown)
        m_s.previousRecordCount = h.RecordCount;
    const ParametersResult r = checkParameters(in, m_state.Shell, m_v);
    // A threshold that was read is stored even when the check then fails.
    if (r.thresholdRead)
        h.ThresholdRatio = r.threshold;
    if (!r.check) {
        // Any failure not at the record count puts the focus on the threshold field. An empty
        // message moves the focus without a warning.
        QLineEdit *f = r.check.failure().isAt(DatabaseWizardField::RecordCount) ? m_parameters->countEdit
                                                                                : m_parameters->thresholdEdit;
        if (!r.check.message().isEmpty())
            showWarning(this, r.check.message());
        f->setFocus();
        return;
    }
    if (r.countRead) {
        h.RecordCount = r.recordCount;
        m_s.enteredRecordCount = r.recordCount;
    }
    // Forms 3 and 4 of task type 4 need the supplement list. A failure stops here, before any grid
    // is filled.
    if ((m_s.flow.formMode == 3 || m_s.flow.formMode == 4) && h.TaskType == 4) {
        if (!listSupplements())
            return;
    }
    // Sub-records each row held before this pass, for pre-filling step 4.
    m_s.previousVariantCounts = heldSubRecordCounts(m_s.db, h.RecordCount, m_s.previousRecordCount);
    // With nothing chosen (index -1) the unit is empty. The time unit is also empty while its box
    // is hidden.
    h.MoneyUnit = m_parameters->moneyUnitBox->currentIndex() >= 0 ? m_parameters->moneyUnitBox->currentText() : QString();
    h.TimeUnit = m_parameters->timeUnitBox->currentIndex() >= 0 && m_parameters->timeUnitBox->isVisibleTo(m_parameters) ? m_parameters->timeUnitBox->currentText() : QString();

    // Titles that depend on the units, the income kind and the database kind.
    const QString sp = QStringLiteral(" ");
    const WizardVocabulary &v = m_v;
    const QString money = QStringLiteral(" (") + h.MoneyUnit + QStringLiteral(")");
    const QString perTime = QStringLiteral(" (") + h.MoneyUnit + QStringLiteral("/") + h.TimeUnit + QStringLiteral(")");
    const QString cost = text(880) + sp + v.ModeGroupWord1 + sp + v.SourceShortName + money;
    // Income kind 1 is titled in money, and any other kind in money per time unit.
    const QString income = h.IncomeKind == 1 ? text(557) + sp + v.ModeGroupWord1 + sp + v.SourceShortName + money
                                             : text(574) + sp + v.ModeGroupWord1 + sp + v.SourceShortName + perTime;
    // Only the limited kind (1) titles the stock column with a number limit. The other kind uses
    // the "(*)" mark, and there grid 7 has its own text (696).
    const QString stock = h.DbsiKind == 1 ? text(953) + sp + v.SourceShortName + QStringLiteral(" (<10000)")
                                          : text(697) + sp + v.SourceShortName + QStringLiteral(" (*)");
    const QString stock7 = h.DbsiKind == 1 ? stock : text(696) + sp + v.SourceShortName + QStringLiteral(" (*)");
    // The titles are written into m_rawTitles, the unfitted titles that applyTitles fits later.
    // Each column index must already exist in that grid's stored list.
    auto retitle = [this](WizardGrid *g, QList<std::pair<int, QString>> titles) {
        QStringList &t = m_rawTitles[g];
        for (const auto &[c, s] : titles)
            t[c] = s;
    };
    retitle(m_records->grid(1), {{2, cost}, {3, income}, {4, stock}});
    retitle(m_records->grid(3), {{4, stock}});
    retitle(m_records->grid(4), {{2, cost},
                      {3, text(915) + sp + v.ModeGroupWord2 + sp + v.SourceShortName + perTime},
                      {5, stock}});
    retitle(m_records->grid(7), {{2, cost},
                      {3, text(573) + sp + v.ModeGroupWord1 + sp + v.SourceShortName + sp + text(45) + perTime},
                      {5, stock7}});

    // The titles must be set before fillRecordGrid, because it ends by fitting them through
    // applyTitles.
    fillRecordGrid();
    fillSummary();

    m_records->keyHint->setText(h.DbsiKind == 1 ? QStringLiteral("<SpaceBar> - ") + text(923) + sp + v.SourceShortName
                                     : QStringLiteral("<SpaceBar> - ") + text(924) + sp + v.SourceShortName + sp
                                           + text(239) + sp + v.SourceShortName);
    m_records->title->setText(text(211) + sp + v.ModeGroupName + QStringLiteral(":"));
    if (m_s.flow.taskType == 4)
        m_records->title->setText(text(m_s.flow.writeMainFile ? 215 : 659) + sp + v.SourceShortName + sp + text(38) + sp
                         + v.ModeGroupAbbrev + QStringLiteral(":"));
    // The kind grids copy the record page's key hint, so this must follow the setText above.
    m_kindGrids->keyHint->setText(m_records->keyHint->text());

    m_kindGrids->keyHint->setVisible(m_s.flow.formMode != 4);
    m_records->showFor(h.TaskType);

    m_s.flow.forward();
    // The kind counts come first for distribution types. In form mode 4 the focus is not moved to
    // the first count.
    if (m_s.flow.distribution()) {
        // The distribution pages (kind counts) follow for types 2 and 5.
        showPage(m_kindCounts);
        if (m_s.flow.formMode != 4)
            m_kindCounts->countEdit[1]->setFocus();
    } else {
        showPage(m_records);
        recordGrid()->setFocus();
    }
    updateCaption();
}
