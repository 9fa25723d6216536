#include "dbsi/ui/databasewizard.h"

#include "dbsi/ui/distributionsummarypage.h"
#include "dbsi/ui/headinglines.h"
#include "dbsi/ui/identitypage.h"
#include "dbsi/ui/importpanel.h"
#include "dbsi/ui/kindcountspage.h"
#include "dbsi/ui/kindgridspage.h"
#include "dbsi/ui/parameterspage.h"
#include "dbsi/ui/recordspage.h"
#include "dbsi/ui/salepage.h"
#include "dbsi/ui/sublistpage.h"
#include "dbsi/ui/summarypage.h"
#include "dbsi/ui/wizardpagelayout.h"
#include "frame/ui/accessibility.h"
#include "frame/ui/hyphenatelabel.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/ui/wizardgrid.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace wizardlayout;

DatabaseWizard::DatabaseWizard(const ProgramContext &context, DatabaseCatalog &catalog, int mode,
                               const QString &fileStem, QWidget *parent)
    : QDialog(parent), m_state(context), m_catalog(catalog)
{
    m_s.mode = mode;
    m_s.fileStem = fileStem;
    setObjectName(QStringLiteral("frmCreateDBSI"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Lwidth = createMeasuringLabel(this);
    buildPages();
    btnPrev = new QPushButton(this);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    btnPrev->setEnabled(false);
    btnPrev->setAutoDefault(false);
    btnNext = new QPushButton(this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setDefault(true);
    btnClose = new QPushButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    // One page at a time above the buttons; the window takes the size its
    // pages and buttons need in the current font, and keeps it.
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(6, 6, 6, 8);
    frame->setSizeConstraint(QLayout::SetFixedSize);
    for (QGroupBox *page : pages()) {
        page->setMinimumSize(kPageWidth, kPageHeight);
        frame->addWidget(page);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {btnPrev, btnNext, btnClose}) {
        b->setMinimumSize(90, 28);
        buttons->addWidget(b);
    }
    frame->addLayout(buttons);
    connect(btnNext, &QPushButton::clicked, this, &DatabaseWizard::btnNextClick);
    connect(btnPrev, &QPushButton::clicked, this, &DatabaseWizard::btnPrevClick);
    connect(btnClose, &QPushButton::clicked, this, &DatabaseWizard::btnCloseClick);
    // Escape hides a dialog without closing it: the wizard closes (and frees
    // itself) however it ends.
    connect(this, &QDialog::finished, this, &QWidget::close);
}

QString DatabaseWizard::text(int n) const { return m_state.text(n); }

QString DatabaseWizard::fit(const QString &caption, QLabel *label) const
{
    return HyphenateCaption(Lwidth, caption, label->width() - hyphenWidth());
}

// A fitted line ends in the hyphen that HyphenateCaption adds after the last
// character that fits; the hyphen must fit too, or the label wraps the line
// again at its last blank.
int DatabaseWizard::hyphenWidth() const
{
    return QFontMetrics(Lwidth->font()).horizontalAdvance(QLatin1Char('-'));
}

// ---- layout ----------------------------------------------------------------

void DatabaseWizard::buildPages()
{
    m_identity = new IdentityPage(this);
    m_parameters = new ParametersPage(m_state.decimalSeparator(), this);
    m_records = new RecordsPage(this);
    m_subLists = new SubListPage(this);
    m_sales = new SalePage(this);
    m_kindCounts = new KindCountsPage(this);
    m_kindGrids = new KindGridsPage(this);
    m_distributionSummary = new DistributionSummaryPage(this);
    m_summary = new SummaryPage(this);
    // One page shows at a time, the identity page first.
    for (QGroupBox *page : pages())
        page->setVisible(page == m_identity);
    connectImportPanels();
    setKindGridRules();
}

QList<QGroupBox *> DatabaseWizard::pages() const
{
    return {m_identity, m_parameters, m_records, m_kindCounts, m_subLists, m_kindGrids, m_sales, m_distributionSummary, m_summary};
}

// ---- set-up ----------------------------------------------------------------

void DatabaseWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_setUpDone) {
        m_setUpDone = true;
        setUp();
    }
}

void DatabaseWizard::setUp()
{
    m_s.flow = WizardFlow{};
    m_s.flow.formMode = m_s.mode;
    m_identity->allowTaskTypes(allowedTaskTypes(m_state.LocalizationMode));
    m_parameters->databaseImportPanel->hide();
    m_parameters->supplementImportPanel->hide();
    m_s.db = DbsiDatabase{};
    m_s.db.Header.TaskType = 1;
    m_s.db.Header.LocalizationMode = m_state.LocalizationMode;
    m_s.supplement = DbsiSupplement{};
    m_s.enteredRecordCount = 0;
    int vocabularyMode = m_state.LocalizationMode;
    if (m_s.flow.formMode == 3 || m_s.flow.formMode == 4) {
        Result<DbsiDatabase> read = ReadDbsiFile(m_s.fileStem, m_state.Shell);
        if (!read) {
            showError(this, read.message());
            QMetaObject::invokeMethod(this, &DatabaseWizard::btnCloseClick, Qt::QueuedConnection);
            return;
        }
        m_s.db = std::move(read).value();
        vocabularyMode = m_s.db.Header.LocalizationMode;
        m_s.loadedRevenueCounts = revenueVariantCounts(m_s.db);
        fillFromDatabase();
        fillKindCounts();
    }
    m_v = wizardVocabulary(m_state.Shell, vocabularyMode);
    captionControls();
    applyMode();
    m_separator = m_state.decimalSeparator();
    m_s.flow.step = 1;
    updateCaption();
    btnPrev->setEnabled(false);
    showPage(m_identity);
}

void DatabaseWizard::fillFromDatabase()
{
    const DbsiHeader &h = m_s.db.Header;
    m_identity->showHeader(h);
    m_s.enteredRecordCount = int(m_s.db.rowCount());
    m_s.previousRecordCount = h.RecordCount;
}

void DatabaseWizard::captionControls()
{
    const WizardVocabulary &v = m_v;
    const QString sp = QStringLiteral(" ");
    btnPrev->setText(text(384));
    btnNext->setText(text(101));
    btnClose->setText(text(593));
    m_identity->caption(m_state, v, [this](const QString &caption, QLabel *l) { return fit(caption, l); });
    const QString ssn = v.SourceShortName;

    // Page 2.
    m_parameters->caption(text(123), text(236),
                          text(64) + sp + v.ModeGroupName + QStringLiteral(" (") + ssn
                              + QStringLiteral(") (>0 и <=1000):"),
                          {m_state.shortText(11), m_state.shortText(14), m_state.shortText(16), m_state.shortText(61)},
                          {trimmedText(text(184)), text(351)});
    for (ImportPanel *p : {m_parameters->databaseImportPanel, m_parameters->supplementImportPanel})
        p->list->clear();
    captionImportPanels();

    // Heading lines of pages 2, 3 and 6.
    const QStringList headings = {
        text(771) + QStringLiteral(":"),
        text(1017) + QStringLiteral(" (A):"),
        trimmedText(text(904)) + sp + v.ModeGroupAbbrev + QStringLiteral(" (B):"),
        trimmedText(text(293)) + sp + v.ModeGroupAbbrev + QStringLiteral(" (C):"),
        trimmedText(text(976)) + sp + v.ModeGroupAbbrev + QStringLiteral(" (<A><B>_<C>):"),
        text(385) + sp + v.ModeGroupAbbrev + QStringLiteral(":"),
        text(168) + sp + v.ModeGroupAbbrev + QStringLiteral(":"),
    };
    for (HeadingLines *lines : headingLines())
        lines->setCaptions(headings);

    // Page 3 grids: the titles that do not depend on the units.
    const QString number = trimmedText(text(904)) + sp + ssn;
    const QString description = trimmedText(text(590)) + sp + ssn;
    const QString deletion = text(706) + sp + ssn + QStringLiteral(" (*)");
    m_rawTitles[m_records->grid(1)] = QStringList({number, description, QString(), QString(), QString(), deletion});
    m_rawTitles[m_records->grid(3)] = QStringList({number, description, text(942) + sp + ssn + QStringLiteral(" (>0 и <=5)"),
                                text(941) + sp + ssn + QStringLiteral(" (>0 и <=5)"), QString(), deletion});
    m_rawTitles[m_records->grid(4)] = QStringList({number, description, QString(), QString(),
                                text(941) + sp + ssn + QStringLiteral(" (>0 и <=10)"), QString(), deletion});
    m_rawTitles[m_records->grid(7)] = QStringList({number, description, QString(), QString(),
                                trimmedText(text(964)) + QStringLiteral(": 1)") + text(321) + sp + ssn
                                    + QStringLiteral("; 2)") + text(773) + sp + ssn + QStringLiteral(" (0, >=2 и <=10)"),
                                QString(), deletion});
    for (QLabel *l : {m_records->separatorLine, m_subLists->separatorLine, m_kindGrids->separatorLine,
                      m_sales->separatorLine})
        l->setText(text(173) + QStringLiteral(" - ") + QString(m_state.decimalSeparator()));

    // Page 6.
    const int summaryTexts[] = {783, 196, 195};
    for (int i = 0; i < 3; ++i)
        m_summary->caption[i]->setText(text(summaryTexts[i]) + QStringLiteral(":"));
    m_summary->caption[6]->setText(trimmedText(text(944)) + sp + v.ModeGroupAbbrev + QStringLiteral(":"));
    m_summary->caption[7]->setText(text(772) + sp + ssn + QStringLiteral(":"));
    m_summary->caption[8]->setText(text(166) + sp + v.ModeGroupAbbrev + QStringLiteral(":"));
    m_kindCounts->title->setText(text(1019) + sp + ssn + sp + text(800) + QStringLiteral(":"));
    for (int k = 1; k <= 5; ++k)
        m_kindCounts->kindName[k]->setText(distributionKindName(m_state.Shell, k));
    m_summary->title->setText(text(534) + sp + v.ModeGroupName + QStringLiteral(":"));
}

void DatabaseWizard::applyMode()
{
    const int mode = m_s.flow.formMode;
    m_title = wizardTitle(m_state.Shell, mode, m_v);
    if (mode != 3 && mode != 4) {
        m_identity->codeEdit->setFocus();
        return;
    }
    m_identity->fixIdentity(mode, text(mode == 3 ? 289 : 291) + QStringLiteral(" ") + m_v.ModeGroupAbbrev + QStringLiteral(":"),
                            text(385) + QStringLiteral(" ") + m_v.ModeGroupAbbrev + QStringLiteral(":"));
    if (mode == 4) {
        m_parameters->viewOnly();
        m_records->viewOnly();
        m_subLists->viewOnly();
        m_sales->viewOnly();
    }
    if (mode == 3)
        m_identity->nameEdit->setFocus();
}

void DatabaseWizard::showPage(QGroupBox *page)
{
    for (QGroupBox *g : pages())
        g->setVisible(g == page);
    nameFieldsByCaptions(page);
}

void DatabaseWizard::updateCaption()
{
    setWindowTitle(m_s.flow.caption(m_title, m_state.Shell));
}

WizardGrid *DatabaseWizard::recordGrid() const
{
    return m_records->grid(m_s.db.Header.TaskType);
}

// ---- buttons ---------------------------------------------------------------------

void DatabaseWizard::btnNextClick()
{
    switch (m_s.flow.step) {
    case 1: ValidateIdentityPage(); break;
    case 2: ValidateParametersPage(); break;
    case 3: m_s.flow.distribution() ? EnterDistributionPanels() : ValidateTypeGrid(); break;
    case 4:
        if (m_s.flow.distribution())
            ValidateDistributionGrid();
        else
            m_s.flow.pointCountStage ? BuildSaleTimeGrid() : ValidateVariantGrids();
        break;
    case 5: m_s.flow.distribution() ? LeaveDistributionSummary() : ValidateSalePage(); break;
    case 6: saveAndClose(); break;
    default: break;
    }
}

void DatabaseWizard::btnPrevClick()
{
    const int from = m_s.flow.step;
    if (from <= 1)
        return;
    if (m_s.flow.back())
        clearParameters(m_s.db);
    switch (m_s.flow.step) {
    case 1:
        showPage(m_identity);
        btnPrev->setEnabled(false);
        (m_s.flow.formMode == 3 ? m_identity->nameEdit : m_identity->codeEdit)->setFocus();
        break;
    case 2:
        if (from == 2) {
            // Back from the supplement import to the database import.
            m_parameters->databaseImportPanel->show();
            m_parameters->supplementImportPanel->hide();
        }
        showPage(m_parameters);
        if (m_s.flow.formMode != 4)
            (m_parameters->countEdit->isVisible() ? m_parameters->countEdit : m_parameters->thresholdEdit)->setFocus();
        break;
    case 3:
        if (m_s.flow.distribution()) {
            showPage(m_kindCounts);
            if (m_s.flow.formMode != 4)
                m_kindCounts->countEdit[1]->setFocus();
            break;
        }
        showPage(m_records);
        recordGrid()->setFocus();
        break;
    case 4:
        if (m_s.flow.distribution()) {
            showPage(m_kindGrids);
            openKind(m_s.flow.currentKind, false);
        } else if (m_s.flow.taskType == 4 && !m_s.flow.pointCountStage && from == 4) {
            backToSalePrices();
        } else if (m_s.flow.taskType == 4 && m_s.flow.pointCountStage) {
            m_subLists->showPointCounts(true);
            setSubGridTitles();
            showPage(m_subLists);
            m_subLists->priceGrid->setFocus();
        } else {
            showPage(m_subLists);
            m_subLists->grid(m_s.flow.taskType)->setFocus();
        }
        break;
    case 5:
        if (m_s.flow.distribution()) {
            showPage(m_distributionSummary);
            break;
        }
        showPage(m_sales);
        m_sales->grid(m_s.flow.taskType)->setFocus();
        break;
    default:
        break;
    }
    updateCaption();
}

void DatabaseWizard::btnCloseClick()
{
    close();
}

void DatabaseWizard::refillAfterImport()
{
    fillFromDatabase();
}
