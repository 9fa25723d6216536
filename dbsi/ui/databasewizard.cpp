#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/kindgridspage.h"
#include "dbsi/ui/distributionsummarypage.h"
#include "dbsi/ui/recordspage.h"
#include "dbsi/ui/kindcountspage.h"
#include "dbsi/ui/salepage.h"
#include "dbsi/ui/sublistpage.h"
#include "dbsi/ui/summarypage.h"
#include "dbsi/ui/parameterspage.h"
#include "dbsi/ui/wizardpagelayout.h"

#include "dbsi/ui/fieldkeyfilter.h"
#include "dbsi/ui/headinglines.h"
#include "dbsi/ui/identitypage.h"
#include "dbsi/ui/importpanel.h"
#include "dbsi/ui/wizardgrid.h"
#include "dbsi/wizardchecks.h"
#include "dbsi/numtext.h"
#include "dbsi/dbsinames.h"
#include "frame/paths.h"
#include "frame/ui/accessibility.h"
#include "frame/ui/hyphenatelabel.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace wizardlayout;

DatabaseWizard::DatabaseWizard(int mode, const QString &fileStem, QWidget *parent)
    : QDialog(parent), m_state(appState())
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

DatabaseWizard *DatabaseWizard::open(int mode, const QString &fileStem)
{
    auto *w = new DatabaseWizard(mode, fileStem);
    presentWindow(w);
    return w;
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
    m_identity->setGeometry(kPageLeft, kPageTop, kPageWidth, kPageHeight);
    buildParametersPage();
    buildRecordPage();
    buildVariantPages();
    buildDistributionPages();
    buildSummaryPage();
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
    m_rawTitles[Table1] = QStringList({number, description, QString(), QString(), QString(), deletion});
    m_rawTitles[Table12] = QStringList({number, description, text(942) + sp + ssn + QStringLiteral(" (>0 и <=5)"),
                                text(941) + sp + ssn + QStringLiteral(" (>0 и <=5)"), QString(), deletion});
    m_rawTitles[Table13] = QStringList({number, description, QString(), QString(),
                                text(941) + sp + ssn + QStringLiteral(" (>0 и <=10)"), QString(), deletion});
    m_rawTitles[Table11] = QStringList({number, description, QString(), QString(),
                                trimmedText(text(964)) + QStringLiteral(": 1)") + text(321) + sp + ssn
                                    + QStringLiteral("; 2)") + text(773) + sp + ssn + QStringLiteral(" (0, >=2 и <=10)"),
                                QString(), deletion});
    Label55->setText(text(173) + QStringLiteral(" - ") + QString(m_state.decimalSeparator()));
    for (QLabel *l : m_separatorLine) {
        l->setText(Label55->text());
        l->adjustSize();
        l->move(826 - l->width(), l->y());
    }

    // Page 6.
    const int summaryTexts[] = {783, 196, 195};
    for (int i = 0; i < 3; ++i)
        placeLine(m_summaryCaption[i], text(summaryTexts[i]) + QStringLiteral(":"), m_summaryValue[i], 10);
    placeLine(m_summaryCaption[6], trimmedText(text(944)) + sp + v.ModeGroupAbbrev + QStringLiteral(":"),
              m_summaryValue[6], 10);
    placeLine(m_summaryCaption[7], text(772) + sp + ssn + QStringLiteral(":"), m_summaryValue[7], 10);
    placeLine(m_summaryCaption[8], text(166) + sp + v.ModeGroupAbbrev + QStringLiteral(":"), m_summaryValue[8], 10);
    Label1_->setText(text(1019) + sp + ssn + sp + text(800) + QStringLiteral(":"));
    for (int k = 1; k <= 5; ++k)
        LbKind[k]->setText(distributionKindName(m_state.Shell, k));
    Label1_6->setText(text(534) + sp + v.ModeGroupName + QStringLiteral(":"));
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
    if (mode == 4)
        m_parameters->viewOnly();
    for (WizardGrid *g : {Table1, Table11, Table12, Table13, m_subLists->purchaseGrid, m_subLists->priceGrid,
                          m_subLists->pointGrid, m_sales->saleVariantGrid, m_sales->saleTimeGrid})
        g->setViewOnly(mode == 4);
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

// ---- radio handlers ----------------------------------------------------------

WizardGrid *DatabaseWizard::recordGrid() const
{
    switch (m_s.db.Header.TaskType) {
    case 3: return Table12;
    case 4: return Table13;
    case 7: return Table11;
    default: return Table1;
    }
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

void DatabaseWizard::emptyParameters()
{
    DbsiHeader &h = m_s.db.Header;
    h.MoneyUnit.clear();
    h.TimeUnit.clear();
    h.RecordCount = 0;
    h.ThresholdRatio = 0;
    h.CreationDate.clear();
    m_s.db.Records.clear();
    m_s.db.Type3Records.clear();
    m_s.db.Type4Records.clear();
    m_s.db.Distributions.clear();
    m_s.db.PurchaseVariants.clear();
    m_s.db.SaleVariants.clear();
    m_s.db.RevenueVariants.clear();
    m_s.db.TablePoints.clear();
}

void DatabaseWizard::btnPrevClick()
{
    const int from = m_s.flow.step;
    if (from <= 1)
        return;
    if (m_s.flow.back())
        emptyParameters();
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
                RT[1]->setFocus();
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

// ---- step 6 ----------------------------------------------------------------------

void DatabaseWizard::saveAndClose()
{
    if (m_s.flow.formMode == 3 && m_s.db.Header.TaskType == 4 && !m_s.pendingSupplements.isEmpty()) {
        if (const Status saved = saveCorrectedType4(); !saved) {
            showError(this, saved.message());
            return;
        }
    } else if (m_s.flow.formMode < 3 && !m_s.flow.writeMainFile && m_s.flow.writeSupplement) {
        m_s.supplement.Header.Cipher = m_s.cipher;
        m_s.supplement.Header.SupplementCode = m_identity->supplementCodeEdit->text();
        m_s.supplement.Header.Name = m_identity->supplementNameEdit->text();
        const Status saved = WriteDbsiSupplementFile(m_state.ProgramDir, m_state.LanguageSuffix, m_s.db,
                                                     m_s.deleteMarks, m_s.supplement, m_s.supplementCipher,
                                                     dbsiDateText());
        if (!saved) {
            showError(this, saved.message());
            return;
        }
    } else if (m_s.flow.formMode < 3 && m_s.flow.writeMainFile && m_s.flow.writeSupplement) {
        m_s.supplement.Header.Cipher = m_s.cipher;
        m_s.supplement.Header.SupplementCode = m_identity->supplementCodeEdit->text();
        m_s.supplement.Header.Name = m_identity->supplementNameEdit->text();
        QString cipher;
        const Status saved = WriteDbsiFile(m_state.ProgramDir, m_state.LanguageSuffix, m_s.db, m_s.deleteMarks,
                                           dbsiDateText(), &m_s.supplement, m_s.supplementCipher, &cipher);
        if (!saved) {
            showError(this, saved.message());
            return;
        }
        m_state.DbsiList.append(DbsiListEntry{cipher, m_s.db.Header.Name});
    } else if (m_s.flow.formMode < 4 && m_s.flow.writeMainFile) {
        QString cipher;
        const Status saved = WriteDbsiFile(m_state.ProgramDir, m_state.LanguageSuffix, m_s.db, m_s.deleteMarks,
                                           dbsiDateText(), nullptr, QString(), &cipher);
        if (!saved) {
            showError(this, saved.message());
            return;
        }
        if (m_s.flow.formMode == 1 || m_s.flow.formMode == 2)
            m_state.DbsiList.append(DbsiListEntry{cipher, m_s.db.Header.Name});
    }
    close();
}

void DatabaseWizard::refillAfterImport()
{
    fillFromDatabase();
}
