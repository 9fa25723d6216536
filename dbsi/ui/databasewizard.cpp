#include "dbsi/ui/databasewizard.h"

#include "dbsi/ui/fieldkeyfilter.h"
#include "dbsi/ui/identitypage.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kPageLeft = 6, kPageTop = 6, kPageWidth = 854, kPageHeight = 395;
const char *const kMaroon = "color: #800000;";
// The others keep the palette's text colour, which greys them when disabled.
const char *const kBlack = "";

QLabel *plainLabel(QWidget *parent, const QString &name, bool wrap = false)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    return l;
}

// Sets a caption that keeps its left edge; the value label moves to gap
// pixels right of the caption's new right edge.
void placeLine(QLabel *caption, const QString &text, QWidget *value, int gap)
{
    caption->setText(text);
    caption->adjustSize();
    if (value)
        value->move(caption->x() + caption->width() + gap, value->y());
}

void centreOn(QLabel *label, double x)
{
    label->adjustSize();
    label->move(centredLeft(x, label->width()), label->y());
}

QString cutName(const QString &name)
{
    return name.size() > 55 ? name.left(55) + QStringLiteral(" ...") : name;
}

} // namespace

DatabaseWizard::DatabaseWizard(int mode, const QString &fileStem, QWidget *parent)
    : QDialog(parent), m_state(appState())
{
    m_s.mode = mode;
    m_s.fileStem = fileStem;
    setObjectName(QStringLiteral("frmCreateDBSI"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(865, 447);
    Lwidth = createMeasuringLabel(this);
    buildPages();
    btnPrev = new QPushButton(this);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    btnPrev->setGeometry(566, 410, 90, 28);
    btnPrev->setEnabled(false);
    btnPrev->setAutoDefault(false);
    btnNext = new QPushButton(this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setGeometry(666, 410, 90, 28);
    btnNext->setDefault(true);
    btnClose = new QPushButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(766, 410, 90, 28);
    btnClose->setAutoDefault(false);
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

static QGroupBox *newPage(QWidget *parent, const QString &name)
{
    auto *g = new QGroupBox(parent);
    g->setObjectName(name);
    g->setGeometry(kPageLeft, kPageTop, kPageWidth, kPageHeight);
    g->hide();
    return g;
}

void DatabaseWizard::buildParametersPage()
{
    gbWindow_2 = newPage(this, QStringLiteral("gbWindow_2"));
    _Label3 = plainLabel(gbWindow_2, QStringLiteral("_Label3"));
    _Label3->move(22, 186);
    Unit_0 = new QComboBox(gbWindow_2);
    Unit_0->setObjectName(QStringLiteral("Unit_0"));
    Unit_0->setGeometry(150, 182, 122, 22);
    Label30 = plainLabel(gbWindow_2, QStringLiteral("Label30"));
    Label30->move(300, 186);
    Unit_1 = new QComboBox(gbWindow_2);
    Unit_1->setObjectName(QStringLiteral("Unit_1"));
    Unit_1->setGeometry(420, 182, 122, 22);
    Lm = plainLabel(gbWindow_2, QStringLiteral("Lm"));
    Lm->move(22, 218);
    txtM = new QLineEdit(gbWindow_2);
    txtM->setObjectName(QStringLiteral("txtM"));
    txtM->setMaxLength(4);
    txtM->setGeometry(400, 214, 50, 22);
    Lpor = plainLabel(gbWindow_2, QStringLiteral("Lpor"), true);
    Lpor->setGeometry(22, 244, 420, 32);
    txtPor = new QLineEdit(gbWindow_2);
    txtPor->setObjectName(QStringLiteral("txtPor"));
    txtPor->setMaxLength(6);
    txtPor->setGeometry(450, 248, 60, 22);
    // Each entry is named by its caption for assistive tools.
    _Label3->setBuddy(Unit_0);
    Label30->setBuddy(Unit_1);
    Lm->setBuddy(txtM);
    Lpor->setBuddy(txtPor);
    FieldKeyFilter::install(txtM, FieldKeyFilter::Count);
    FieldKeyFilter::install(txtPor, FieldKeyFilter::Ratio, m_state.decimalSeparator());
    // The import panels of mode 2: from a database file or from a workbook.
    auto panel = [&](const char *name, const char *combo) {
        auto *p = new QWidget(gbWindow_2);
        p->setObjectName(QString::fromLatin1(name));
        p->setGeometry(10, 282, 834, 108);
        auto *cb = new QComboBox(p);
        cb->setObjectName(QString::fromLatin1(combo));
        p->hide();
        return std::pair{p, cb};
    };
    std::tie(pnlImp, cbImport) = panel("pnlImp", "cbImport");
    std::tie(apnlImp, acbImport) = panel("apnlImp", "acbImport");
    buildImportPanel(pnlImp, false);
    buildImportPanel(apnlImp, true);
}

void DatabaseWizard::buildRecordPage()
{
    gbWindow_3 = newPage(this, QStringLiteral("gbWindow_3"));
    Label56 = plainLabel(gbWindow_3, QStringLiteral("Label56"));
    Label56->move(300, 96);
    Label55 = plainLabel(gbWindow_3, QStringLiteral("Label55"));
    Label55->move(640, 96);
    auto grid = [&](const char *name, int cols, QList<int> widths) {
        auto *g = new WizardGrid(QString::fromLatin1(name), cols, gbWindow_3);
        int w = 0;
        for (int x : widths)
            w += x;
        g->setGeometry(10, 116, w + 22, 242);
        g->setColumnWidths(widths);
        g->hide();
        return g;
    };
    Table1 = grid("Table1", 6, {36, 280, 61, 102, 65, 60});
    Table12 = grid("Table12", 6, {36, 282, 79, 80, 65, 60});
    Table13 = grid("Table13", 7, {36, 280, 61, 88, 80, 66, 60});
    Table11 = grid("Table11", 7, {36, 280, 61, 105, 208, 53, 48});
    Label11 = plainLabel(gbWindow_3, QStringLiteral("Label11"));
    Label11->move(300, 361);
}

void DatabaseWizard::buildSummaryPage()
{
    gbWindow_6 = newPage(this, QStringLiteral("gbWindow_6"));
    static const char *captions[] = {"Label12", "Label6_6", "Label6", "_Label1", "Label8_6",
                                     "Label11_6", "Ldop_6", "Label12_6", "Label10_6"};
    static const char *values[] = {"regloc_6", "money_6", "time_6", "Por_6", "M_6", "M_66", "ndop_6", "rasp_6a", "date_66"};
    for (int i = 0; i < 9; ++i) {
        m_summaryCaption[i] = plainLabel(gbWindow_6, QString::fromLatin1(captions[i]));
        m_summaryCaption[i]->move(26, 190 + i * 22);
        m_summaryValue[i] = plainLabel(gbWindow_6, QString::fromLatin1(values[i]));
        m_summaryValue[i]->move(300, 190 + i * 22);
    }
    QGroupBox *countPages[4] = {gbWindow_3, gbWindow_4, gbWindow_4a, gbWindow_5};
    static const char *countNames[] = {"M_3", "M_4", "M_4a", "M_5"};
    for (int i = 0; i < 4; ++i) {
        m_countLine[i] = plainLabel(countPages[i], QString::fromLatin1(countNames[i]));
        m_countLine[i]->move(26, i == 0 ? 96 : 88);
    }
    QGroupBox *separatorPages[3] = {gbWindow_4, gbWindow_4a, gbWindow_5};
    static const char *separatorNames[] = {"Label7", "Label83", "Label18"};
    for (int i = 0; i < 3; ++i) {
        m_separatorLine[i] = plainLabel(separatorPages[i], QString::fromLatin1(separatorNames[i]));
        m_separatorLine[i]->move(640, 88);
    }
    ndop_6 = m_summaryValue[6];
    Ldop_6 = m_summaryCaption[6];
    Label1_6 = plainLabel(gbWindow_6, QStringLiteral("Label1_6"));
    Label1_6->move(300, 12);
    // Heading lines of pages 2 to 6.
    QGroupBox *pages[8] = {gbWindow_2, gbWindow_3, gbWindow_3a, gbWindow_4, gbWindow_4a, gbWindow_5, gbWindow_5a, gbWindow_6};
    for (int p = 0; p < 8; ++p) {
        for (int i = 0; i < 7; ++i) {
            auto *c = plainLabel(pages[p], QStringLiteral("heading_%1_%2").arg(p).arg(i));
            auto *v = plainLabel(pages[p], QStringLiteral("headingValue_%1_%2").arg(p).arg(i));
            // The grid pages keep their heading to two columns to leave room for the grid.
            // Grid pages: the kind of sources; type, kind and code beside
            // cipher and date (or the supplement's code and name); the name
            // on a line of its own, wide enough for 55 characters.
            static const int gridX[7] = {26, 26, 26, 26, 440, 26, 440};
            static const int gridY[7] = {6, 22, 38, 54, 22, 70, 38};
            if (p == 0)
                c->move(26, 14 + i * 22);
            else if (p == 7)
                c->move(26, 36 + i * 20);
            else
                c->move(gridX[i], gridY[i]);
            v->move(c->x() + 200, c->y());
            m_heading[p].caption[i] = c;
            m_heading[p].value[i] = v;
        }
    }
    // The supplement being created, on the record and sub-list pages.
    QGroupBox *supplementPages[2] = {gbWindow_3, gbWindow_4};
    static const char *supplementNames[2][4] = {{"Lab1_3", "akod_3", "Lab2_3", "aname_3"},
                                                {"Lab1_4", "akod_4", "Lab2_4", "aname_4"}};
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < 2; ++i) {
            m_supplementLine[p].caption[i] = plainLabel(supplementPages[p], QString::fromLatin1(supplementNames[p][2 * i]));
            m_supplementLine[p].caption[i]->move(440, 38 + 16 * i);
            m_supplementLine[p].value[i] = plainLabel(supplementPages[p], QString::fromLatin1(supplementNames[p][2 * i + 1]));
            m_supplementLine[p].value[i]->move(540, 38 + 16 * i);
        }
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
    pnlImp->hide();
    apnlImp->hide();
    m_s.db = DbsiDatabase{};
    m_s.db.Header.TaskType = 1;
    m_s.db.Header.LocalizationMode = m_state.LocalizationMode;
    m_s.supplement = DbsiSupplement{};
    m_s.enteredRecordCount = 0;
    int vocabularyMode = m_state.LocalizationMode;
    if (m_s.flow.formMode == 3 || m_s.flow.formMode == 4) {
        const DbsiReadResult r = ReadDbsiFile(m_s.fileStem, m_s.db);
        if (!r.ok()) {
            showError(this, r.message(m_state.Shell));
            QMetaObject::invokeMethod(this, &DatabaseWizard::btnCloseClick, Qt::QueuedConnection);
            return;
        }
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
    placeLine(_Label3, text(123), Unit_0, 10);
    Label30->setText(text(236));
    Label30->adjustSize();
    Label30->move(Unit_0->x() + Unit_0->width() + 10, Label30->y());
    Unit_1->move(Label30->x() + Label30->width() + 10, Unit_1->y());
    placeLine(Lm, text(64) + sp + v.ModeGroupName + QStringLiteral(" (") + ssn + QStringLiteral(") (>0 и <=1000):"), txtM,
              15);
    Unit_0->clear();
    Unit_0->addItems({m_state.shortText(11), m_state.shortText(14), m_state.shortText(16), m_state.shortText(61)});
    Unit_0->setCurrentIndex(-1);
    Unit_1->clear();
    Unit_1->addItems({trimmedText(text(184)), text(351)});
    Unit_1->setCurrentIndex(-1);
    for (QComboBox *cb : {cbImport, acbImport})
        cb->clear();
    captionImportPanels();

    // Heading lines of pages 2, 3 and 6.
    const QString headings[7] = {
        text(771) + QStringLiteral(":"),
        text(1017) + QStringLiteral(" (A):"),
        trimmedText(text(904)) + sp + v.ModeGroupAbbrev + QStringLiteral(" (B):"),
        trimmedText(text(293)) + sp + v.ModeGroupAbbrev + QStringLiteral(" (C):"),
        trimmedText(text(976)) + sp + v.ModeGroupAbbrev + QStringLiteral(" (<A><B>_<C>):"),
        text(385) + sp + v.ModeGroupAbbrev + QStringLiteral(":"),
        text(168) + sp + v.ModeGroupAbbrev + QStringLiteral(":"),
    };
    for (Heading &h : m_heading)
        for (int i = 0; i < 7; ++i)
            placeLine(h.caption[i], headings[i], h.value[i], 10);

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
    Label55->adjustSize();
    Label55->move(826 - Label55->width(), Label55->y());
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
    centreOn(Label1_, 427);
    for (int k = 1; k <= 5; ++k)
        LbKind[k]->setText(distributionKindName(m_state.Shell, k));
    Label1_6->setText(text(534) + sp + v.ModeGroupName + QStringLiteral(":"));
    centreOn(Label1_6, 427);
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
        for (QWidget *w : std::initializer_list<QWidget *>{Unit_0, Unit_1, txtM, txtPor})
            w->setEnabled(false);
    for (WizardGrid *g : {Table1, Table11, Table12, Table13, Table2, Table21, Table22, Table3, Table31})
        g->setViewOnly(mode == 4);
    if (mode == 3)
        m_identity->nameEdit->setFocus();
}

void DatabaseWizard::showPage(QGroupBox *page)
{
    if (page == gbWindow_6) {
        // The summary's parameter lines close up over the lines its type leaves out.
        int y = 190;
        for (int i = 0; i < 9; ++i) {
            if (m_summaryCaption[i]->isHidden())
                continue;
            m_summaryCaption[i]->move(m_summaryCaption[i]->x(), y);
            m_summaryValue[i]->move(m_summaryValue[i]->x(), y);
            y += 22;
        }
    }
    for (QGroupBox *g : {static_cast<QGroupBox *>(m_identity), gbWindow_2, gbWindow_3, gbWindow_3a, gbWindow_4, gbWindow_4a, gbWindow_5,
                         gbWindow_5a, gbWindow_6})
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
            pnlImp->show();
            apnlImp->hide();
        }
        showPage(gbWindow_2);
        if (m_s.flow.formMode != 4)
            (txtM->isVisible() ? txtM : txtPor)->setFocus();
        break;
    case 3:
        if (m_s.flow.distribution()) {
            showPage(gbWindow_3a);
            if (m_s.flow.formMode != 4)
                RT[1]->setFocus();
            break;
        }
        showPage(gbWindow_3);
        recordGrid()->setFocus();
        break;
    case 4:
        if (m_s.flow.distribution()) {
            showPage(gbWindow_4a);
            openKind(m_s.flow.currentKind, false);
        } else if (m_s.flow.taskType == 4 && !m_s.flow.pointCountStage && from == 4) {
            backToSalePrices();
        } else if (m_s.flow.taskType == 4 && m_s.flow.pointCountStage) {
            m_table22Content = 2;
            setSubGridTitles();
            showPage(gbWindow_4);
            Table22->setFocus();
        } else {
            showPage(gbWindow_4);
            (m_s.flow.taskType == 3 ? Table21 : m_s.flow.taskType == 4 ? Table22 : Table2)->setFocus();
        }
        break;
    case 5:
        if (m_s.flow.distribution()) {
            showPage(gbWindow_5a);
            break;
        }
        showPage(gbWindow_5);
        (m_s.flow.taskType == 3 ? Table3 : Table31)->setFocus();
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

// ---- step 1 ----------------------------------------------------------------------

QStringList DatabaseWizard::dbsiFolderNames() const
{
    return findFiles(m_state.path(QStringLiteral("Dbsi")), QStringLiteral("*"));
}

void DatabaseWizard::ValidateIdentityPage()
{
    DbsiHeader &h = m_s.db.Header;
    // Page 2 is refilled from the working header first.
    Unit_0->setCurrentIndex(Unit_0->findText(h.MoneyUnit, Qt::MatchFixedString));
    if (h.MoneyUnit.isEmpty())
        Unit_0->setCurrentIndex(-1);
    Unit_1->setCurrentIndex(h.TimeUnit.isEmpty() ? -1 : Unit_1->findText(h.TimeUnit, Qt::MatchExactly));
    txtM->setText(QString::number(h.RecordCount));
    txtPor->setText(numtext::formatGeneral(h.ThresholdRatio, m_separator));

    const int type = m_identity->taskType();
    const int cm = type == 4 ? m_identity->creationMode() : 1;
    m_s.flow.writeMainFile = cm != 3;
    m_s.flow.writeSupplement = type == 4 && cm != 2;
    if (m_s.flow.formMode == 2) {
        pnlImp->setVisible(m_s.flow.writeMainFile);
        apnlImp->setVisible(!m_s.flow.writeMainFile);
    }
    const int kind = m_identity->dbsiKind();
    IdentityInput in;
    in.formMode = m_s.flow.formMode;
    in.writeMainFile = m_s.flow.writeMainFile;
    in.writeSupplement = m_s.flow.writeSupplement;
    in.code = m_identity->codeEdit->text();
    in.name = m_identity->nameEdit->text();
    in.supplementCode = m_identity->supplementCodeEdit->text();
    in.supplementName = m_identity->supplementNameEdit->text();
    in.cipher = dbsiCipherOf(type, kind, in.code);
    for (const DbsiListEntry &e : m_state.DbsiList)
        in.listedCiphers << e.Cipher;
    const WizardCheck fields = checkIdentityFields(in, m_state.Shell, m_v);
    auto focusOf = [this](WizardField f) -> QWidget * {
        switch (f) {
        case WizardField::Name: return m_identity->nameEdit;
        case WizardField::SupplementCode: return m_identity->supplementCodeEdit;
        case WizardField::SupplementName: return m_identity->supplementNameEdit;
        default: return m_identity->codeEdit;
        }
    };
    if (!fields.ok) {
        focusOf(fields.focus)->setFocus();
        showWarning(this, fields.message);
        return;
    }
    applyTaskTypeFlags(h, type);
    m_s.flow.taskType = type;

    // Page 2 inputs by task type.
    Label30->setVisible(type != 1);
    Unit_1->setVisible(type != 1);
    const bool threshold = type == 1 || type >= 5;
    Lpor->setVisible(threshold);
    txtPor->setVisible(threshold);
    const bool count = type != 2 && type != 5;
    Lm->setVisible(count);
    txtM->setVisible(count);

    h.DbsiKind = kind;
    h.Code = in.code;
    if (m_s.flow.writeMainFile)
        h.Name = in.name;
    m_s.cipher = in.cipher;
    m_s.listCipher = m_s.cipher;
    m_s.supplementCipher = m_s.cipher + QLatin1Char('_') + m_identity->supplementCodeEdit->text();
    if (m_s.flow.writeSupplement) {
        m_s.supplement.Header.Cipher = m_s.cipher;
        m_s.supplement.Header.SupplementCode = m_identity->supplementCodeEdit->text();
        m_s.supplement.Header.Name = m_identity->supplementNameEdit->text();
    }
    const QString sp = QStringLiteral(" ");
    Lpor->setText(fit(text(h.IncomeKind == 1 ? 70 : 71) + sp + m_v.ModeGroupWord1 + sp + m_v.SourceShortName + sp
                          + text(238) + (h.IncomeKind == 1 ? QStringLiteral(" (>1):") : QStringLiteral(" (>0):")),
                      Lpor));

    // The cipher must be new: not listed, and no file of it on disk in any
    // mode or language, so a save never replaces another database.
    in.dbsiFolderNames = dbsiFolderNames();
    const WizardCheck unique = checkCipherUnique(in, m_state.Shell, m_v);
    if (!unique.ok) {
        m_identity->codeEdit->setFocus();
        showWarning(this, unique.message);
        return;
    }
    // A new database with its supplement: no supplement file of that cipher
    // may be left on disk either, in any language.
    if ((m_s.flow.formMode == 1 || m_s.flow.formMode == 2) && m_s.flow.writeMainFile && m_s.flow.writeSupplement
        && supplementFileExists(in.dbsiFolderNames, m_s.supplementCipher)) {
        m_identity->supplementCodeEdit->setFocus();
        showWarning(this, supplementTakenMessage(m_state.Shell, m_v));
        return;
    }
    if (m_s.flow.formMode == 1 || m_s.flow.formMode == 2)
        h.LocalizationMode = m_state.LocalizationMode;
    fillHeadings();
    // The supplement in hand, on the sale-time pages.
    anom_5->setVisible(type == 4);
    if (type == 4 && m_s.flow.writeSupplement && m_s.flow.formMode <= 2) {
        showSupplementInHand(m_identity->supplementCodeEdit->text(), m_identity->supplementNameEdit->text(), QString());
    }

    txtM->setEnabled(m_s.flow.formMode != 4);
    if (type == 4 && (m_s.flow.formMode == 1 || m_s.flow.formMode == 2) && !m_s.flow.writeMainFile
        && m_s.flow.writeSupplement && !takeParentDatabase())
        return;

    if (m_s.flow.formMode == 2) {
        cbImport->clear();
        cbImport->addItem(QStringLiteral("none"));
        ImportListIndex.clear();
        const QString prefix = QString::number(type) + QString::number(kind);
        for (int i = 0; i < m_state.DbsiList.size(); ++i) {
            const DbsiListEntry &e = m_state.DbsiList[i];
            if (e.Cipher.startsWith(prefix)) {
                cbImport->addItem(QLatin1Char('[') + e.Cipher + QStringLiteral("] ") + e.Name);
                ImportListIndex << i;
            }
        }
        cbImport->setCurrentIndex(0);
    }

    m_s.flow.leaveIdentity();
    showPage(gbWindow_2);
    btnPrev->setEnabled(true);
    if (m_s.flow.formMode != 4) {
        if (txtM->isVisibleTo(gbWindow_2))
            txtM->setFocus();
        else if (txtPor->isVisibleTo(gbWindow_2))
            txtPor->setFocus();
    }
    updateCaption();
}

// Only a supplement is made: the database it belongs to must exist; it is
// read whole, its record count stays as stored (the supplement must match it)
// and the supplement code must be new, on disk in any language too.
bool DatabaseWizard::takeParentDatabase()
{
    const QString stem = dbsiFileStem(m_state.ProgramDir, m_s.cipher, m_state.LanguageSuffix);
    if (!QFileInfo::exists(stem + QStringLiteral(".dat"))) {
        showWarning(this, missingParentMessage(m_state.Shell, m_v, m_s.cipher));
        m_identity->codeEdit->setFocus();
        return false;
    }
    DbsiDatabase parent;
    const DbsiReadResult r = ReadDbsiFile(stem, parent);
    if (!r.ok()) {
        showError(this, r.message(m_state.Shell));
        return false;
    }
    m_s.db = parent;
    m_s.loadedRevenueCounts = revenueVariantCounts(m_s.db);
    m_s.previousRecordCount = m_s.db.Header.RecordCount;
    const DbsiHeader &h = m_s.db.Header;
    Unit_0->setCurrentIndex(h.MoneyUnit.isEmpty() ? -1 : Unit_0->findText(h.MoneyUnit, Qt::MatchFixedString));
    Unit_1->setCurrentIndex(h.TimeUnit.isEmpty() ? -1 : Unit_1->findText(h.TimeUnit, Qt::MatchExactly));
    txtM->setText(QString::number(h.RecordCount));
    txtM->setEnabled(false);
    fillHeadings();
    if (!listSupplements())
        return false;
    bool taken = supplementFileExists(dbsiFolderNames(), m_s.supplementCipher);
    for (const DbsiSupplementListEntry &e : m_s.supplementList)
        taken = taken || e.SupplementCipher == m_s.supplementCipher;
    if (taken) {
        m_identity->supplementCodeEdit->setFocus();
        showWarning(this, supplementTakenMessage(m_state.Shell, m_v));
        return false;
    }
    m_s.flow.supplementCount = 0; // the new supplement is the one in hand
    return true;
}

// The supplement being created, on the record and sub-list pages, beside the
// cipher; below the database's date when that is shown (a supplement added to
// a stored database), the database's name then giving way before them.
void DatabaseWizard::fillSupplementLines()
{
    const bool shown = m_s.db.Header.TaskType == 4 && m_s.flow.writeSupplement && m_s.flow.formMode <= 2;
    for (int p = 0; p < 2; ++p)
        placeSupplementLine(p, shown, m_identity->supplementCodeEdit->text(), m_identity->supplementNameEdit->text());
}

// One page's supplement lines (0: page 3, 1: page 4).
void DatabaseWizard::placeSupplementLine(int p, bool shown, const QString &code, const QString &name)
{
    const bool dated = !m_s.db.Header.CreationDate.isEmpty();
    SupplementLine &line = m_supplementLine[p];
    for (int i = 0; i < 2; ++i) {
        line.caption[i]->move(440, (dated ? 54 : 38) + 16 * i);
        line.value[i]->move(line.value[i]->x(), line.caption[i]->y());
    }
    placeLine(line.caption[0], text(288) + QStringLiteral(" ") + m_v.ModeGroupAbbrev + QStringLiteral(":"),
              line.value[0], 10);
    placeLine(line.caption[1], text(387) + QStringLiteral(":"), line.value[1], 10);
    line.value[0]->setText(code);
    line.value[0]->adjustSize();
    // The name is cut to 55 characters, and further where the page ends.
    const int room = kPageWidth - 8 - line.value[1]->x();
    line.value[1]->setText(QFontMetrics(line.value[1]->font()).elidedText(cutName(name), Qt::ElideRight, room));
    line.value[1]->adjustSize();
    for (int i = 0; i < 2; ++i) {
        line.caption[i]->setVisible(shown);
        line.value[i]->setVisible(shown);
    }
    if (shown && dated) {
        QLabel *dbName = m_heading[p == 0 ? 1 : 3].value[5];
        dbName->setText(QFontMetrics(dbName->font()).elidedText(dbName->text(), Qt::ElideRight, 430 - dbName->x()));
        dbName->adjustSize();
    }
}

void DatabaseWizard::fillHeadings()
{
    const DbsiHeader &h = m_s.db.Header;
    const int mode = h.LocalizationMode;
    const QString values[7] = {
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
    for (int p = 0; p < 8; ++p) {
        for (int i = 0; i < 7; ++i) {
            m_heading[p].value[i]->setText(p == 7 && i == 5 ? h.Name : p == 7 && i == 6 ? summaryDate : values[i]);
            m_heading[p].value[i]->adjustSize();
            const bool shown = i != 6 || p == 7 || !h.CreationDate.isEmpty();
            m_heading[p].caption[i]->setVisible(shown);
            m_heading[p].value[i]->setVisible(shown);
        }
    }
    m_summaryValue[0]->setText(modeCodeText(mode));
    m_summaryValue[0]->adjustSize();
    m_summaryValue[8]->setText(today);
    m_summaryValue[8]->adjustSize();
    m_summaryCaption[8]->setVisible(m_s.flow.formMode == 3);
    m_summaryValue[8]->setVisible(m_s.flow.formMode == 3);
    const bool four = h.TaskType == 4;
    m_summaryCaption[6]->setVisible(four);
    m_summaryValue[6]->setVisible(four);
    const bool dist = h.TaskType == 2 || h.TaskType == 5;
    m_summaryCaption[7]->setVisible(dist);
    m_summaryValue[7]->setVisible(dist);
    fillSupplementLines();
}

// The supplement in hand on the sale-time page: code, name, and once stored
// its date and its place among the database's supplements. The name gives
// way where the line would leave the page.
void DatabaseWizard::showSupplementInHand(const QString &code, const QString &name, const QString &tail)
{
    const QString head = text(288) + QStringLiteral(" ") + m_v.ModeGroupAbbrev + QStringLiteral(": ") + code
                         + QStringLiteral("   ") + text(387) + QStringLiteral(": ");
    const QFontMetrics fm(anom_5->font());
    anom_5->move(26, anom_5->y());
    const int room = kPageWidth - 16 - anom_5->x() - fm.horizontalAdvance(head + tail);
    anom_5->setText(head + fm.elidedText(cutName(name), Qt::ElideRight, std::max(room, 0)) + tail);
    anom_5->adjustSize();
}

// ---- step 2 ----------------------------------------------------------------------

void DatabaseWizard::ValidateParametersPage()
{
    DbsiHeader &h = m_s.db.Header;
    m_s.flow.supplementCount = 0;
    m_s.flow.currentSupplement = 0;
    if (m_s.flow.taskType == 4 && m_s.flow.formMode == 2 && m_s.flow.writeMainFile && m_s.flow.writeSupplement
        && pnlImp->isVisible()) {
        // The supplement import stage: the supplements of the database in hand
        // (the imported one, or the new one's own cipher) are offered.
        pnlImp->hide();
        apnlImp->show();
        m_s.flow.forward();
        updateCaption();
        if (!listSupplements())
            return;
        bool taken = false;
        for (const DbsiSupplementListEntry &e : m_s.supplementList)
            taken = taken || e.SupplementCipher == m_s.supplementCipher;
        if (taken) {
            m_identity->supplementCodeEdit->setFocus();
            showWarning(this, supplementTakenMessage(m_state.Shell, m_v));
            return;
        }
        acbImport->clear();
        acbImport->addItem(QStringLiteral("none"));
        for (const DbsiSupplementListEntry &e : m_s.supplementList)
            acbImport->addItem(QLatin1Char('[') + e.SupplementCipher + QStringLiteral("] ") + e.Name);
        acbImport->setCurrentIndex(0);
        return;
    }
    Label55->setVisible(m_s.flow.taskType != 3);
    Label11->setVisible(m_s.flow.formMode != 4 && m_s.flow.writeMainFile);
    ParametersInput in;
    in.countShown = txtM->isVisibleTo(gbWindow_2);
    in.countText = txtM->text();
    in.thresholdShown = txtPor->isVisibleTo(gbWindow_2);
    in.thresholdText = txtPor->text();
    in.incomeKind = h.IncomeKind;
    in.separator = m_separator;
    if (in.countShown)
        m_s.previousRecordCount = h.RecordCount;
    const ParametersResult r = checkParameters(in, m_state.Shell, m_v);
    if (r.thresholdRead)
        h.ThresholdRatio = r.threshold;
    if (!r.check.ok) {
        QLineEdit *f = r.check.focus == WizardField::RecordCount ? txtM : txtPor;
        if (!r.check.focusAfterBox)
            f->setFocus();
        if (!r.check.message.isEmpty())
            showWarning(this, r.check.message);
        f->setFocus();
        return;
    }
    if (r.countRead) {
        h.RecordCount = r.recordCount;
        m_s.enteredRecordCount = r.recordCount;
    }
    if ((m_s.flow.formMode == 3 || m_s.flow.formMode == 4) && h.TaskType == 4) {
        if (!listSupplements())
            return;
    }
    // Sub-records each row held before this pass, for pre-filling step 4.
    m_s.previousVariantCounts.clear();
    for (int row = 0; row < h.RecordCount; ++row) {
        std::pair<int, int> held{0, 0};
        if (row < m_s.previousRecordCount) {
            if (h.TaskType == 3 && row < m_s.db.Type3Records.size())
                held = {m_s.db.Type3Records[row].PurchaseVariantCount, m_s.db.Type3Records[row].SaleVariantCount};
            else if (h.TaskType == 4 && row < m_s.db.Type4Records.size())
                held = {m_s.db.Type4Records[row].RevenueVariantCount, 0};
            else if (h.TaskType == 7 && row < m_s.db.Records.size())
                held = {m_s.db.Records[row].TablePointCount, 0};
        }
        m_s.previousVariantCounts << held;
    }
    h.MoneyUnit = Unit_0->currentIndex() >= 0 ? Unit_0->currentText() : QString();
    h.TimeUnit = Unit_1->currentIndex() >= 0 && Unit_1->isVisibleTo(gbWindow_2) ? Unit_1->currentText() : QString();

    // Titles that depend on the units, the income kind and the database kind.
    const QString sp = QStringLiteral(" ");
    const WizardVocabulary &v = m_v;
    const QString money = QStringLiteral(" (") + h.MoneyUnit + QStringLiteral(")");
    const QString perTime = QStringLiteral(" (") + h.MoneyUnit + QStringLiteral("/") + h.TimeUnit + QStringLiteral(")");
    const QString cost = text(880) + sp + v.ModeGroupWord1 + sp + v.SourceShortName + money;
    const QString income = h.IncomeKind == 1 ? text(557) + sp + v.ModeGroupWord1 + sp + v.SourceShortName + money
                                             : text(574) + sp + v.ModeGroupWord1 + sp + v.SourceShortName + perTime;
    const QString stock = h.DbsiKind == 1 ? text(953) + sp + v.SourceShortName + QStringLiteral(" (<10000)")
                                          : text(697) + sp + v.SourceShortName + QStringLiteral(" (*)");
    const QString stock7 = h.DbsiKind == 1 ? stock : text(696) + sp + v.SourceShortName + QStringLiteral(" (*)");
    auto retitle = [this](WizardGrid *g, QList<std::pair<int, QString>> titles) {
        QStringList &t = m_rawTitles[g];
        for (const auto &[c, s] : titles)
            t[c] = s;
    };
    retitle(Table1, {{2, cost}, {3, income}, {4, stock}});
    retitle(Table12, {{4, stock}});
    retitle(Table13, {{2, cost},
                      {3, text(915) + sp + v.ModeGroupWord2 + sp + v.SourceShortName + perTime},
                      {5, stock}});
    retitle(Table11, {{2, cost},
                      {3, text(573) + sp + v.ModeGroupWord1 + sp + v.SourceShortName + sp + text(45) + perTime},
                      {5, stock7}});

    fillRecordGrid();
    fillSummary();

    Label11->setText(h.DbsiKind == 1 ? QStringLiteral("<SpaceBar> - ") + text(923) + sp + v.SourceShortName
                                     : QStringLiteral("<SpaceBar> - ") + text(924) + sp + v.SourceShortName + sp
                                           + text(239) + sp + v.SourceShortName);
    centreOn(Label11, 427);
    Label56->setText(text(211) + sp + v.ModeGroupName + QStringLiteral(":"));
    if (m_s.flow.taskType == 4)
        Label56->setText(text(m_s.flow.writeMainFile ? 215 : 659) + sp + v.SourceShortName + sp + text(38) + sp
                         + v.ModeGroupAbbrev + QStringLiteral(":"));
    centreOn(Label56, 427);
    Label11->move(Label11->x(), m_s.flow.taskType == 7 ? 375 : 361);
    Label11_->setText(Label11->text());
    Label11_->adjustSize();
    Label11_->move(Label11->x(), Label11_->y());
    Label11_->setVisible(m_s.flow.formMode != 4);
    for (WizardGrid *g : {Table1, Table11, Table12, Table13})
        g->setVisible(g == recordGrid());

    m_s.flow.forward();
    if (m_s.flow.distribution()) {
        // The distribution pages (kind counts) follow for types 2 and 5.
        showPage(gbWindow_3a);
        if (m_s.flow.formMode != 4)
            RT[1]->setFocus();
    } else {
        showPage(gbWindow_3);
        recordGrid()->setFocus();
    }
    updateCaption();
}

void DatabaseWizard::fillRecordGrid()
{
    DbsiDatabase &db = m_s.db;
    const DbsiHeader &h = db.Header;
    const int type = h.TaskType;
    const int m = h.RecordCount;
    const bool limited = h.DbsiKind == 1;
    auto real = [this](double &x) {
        if (x < kWizardTolerance)
            x = 0;
        return numtext::formatGeneral(x, m_separator);
    };
    auto stockText = [&](qint32 stock, const QString &absence) {
        return limited ? QString::number(stock) : absence;
    };
    QList<QStringList> rows;
    rows.reserve(m);
    for (int r = 0; r < m; ++r) {
        QStringList row{QString::number(r + 1)};
        switch (type) {
        case 3:
            if (r < db.Type3Records.size()) {
                const DbsiType3Record &x = db.Type3Records[r];
                row << x.Description << QString::number(x.PurchaseVariantCount) << QString::number(x.SaleVariantCount)
                    << stockText(x.Stock, x.AbsenceMark) << QString();
            } else {
                row << QString() << QStringLiteral("0") << QStringLiteral("0") << QString() << QString();
            }
            break;
        case 4:
            if (r < db.Type4Records.size()) {
                DbsiType4Record &x = db.Type4Records[r];
                row << x.Description << real(x.Cost) << real(x.OwnershipIncome)
                    << QString::number(x.RevenueVariantCount) << stockText(x.Stock, x.AbsenceMark) << QString();
            } else {
                row << QString() << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << QString()
                    << QString();
            }
            break;
        case 7:
            if (r < db.Records.size()) {
                DbsiRecord &x = db.Records[r];
                row << x.Description << real(x.Cost) << real(x.Income) << QString::number(x.TablePointCount)
                    << stockText(x.Stock, x.AbsenceMark) << QString();
            } else {
                row << QString() << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << QString()
                    << QString();
            }
            break;
        default:
            if (r < db.Records.size()) {
                DbsiRecord &x = db.Records[r];
                row << x.Description << real(x.Cost) << real(x.Income) << stockText(x.Stock, x.AbsenceMark)
                    << QString();
            } else {
                row << QString() << QStringLiteral("0") << QStringLiteral("0") << QString() << QString();
            }
            break;
        }
        rows << row;
    }
    WizardGrid *g = recordGrid();
    const RecordGridColumns c = recordGridColumns(type);
    const int kind = h.DbsiKind;
    g->columnLimit = [type, kind](int col) { return recordGridLimit(type, kind, col); };
    g->isMarkColumn = [c, kind](int col) { return col == c.mark || (col == c.stock && kind == 0); };
    QList<int> editable;
    for (int col = 1; col < c.count; ++col)
        if (recordGridLimit(type, kind, col) >= 0)
            editable << col;
    g->grid()->setEditableColumns(editable);
    // A supplement made for an existing database takes no input in the record grid.
    g->setTypingLocked(type == 4 && (m_s.flow.formMode == 1 || m_s.flow.formMode == 2) && !m_s.flow.writeMainFile);
    g->grid()->setRows(std::move(rows));
    // Money values show whole, stored or typed at their longest.
    for (int col : {c.cost, c.income})
        if (col >= 0)
            g->widenToValues(col, std::max(recordGridLimit(type, kind, col), 0));
    applyTitles(g);
}

void DatabaseWizard::applyTitles(WizardGrid *g)
{
    QStringList t = m_rawTitles.value(g);
    for (int col = 0; col < t.size(); ++col)
        if (col != 1) // the description title is not fitted
            t[col] = HyphenateCaption(Lwidth, t[col], g->titleWidth(col) - hyphenWidth());
    g->grid()->setTitles(t);
}

// "Number of types: M" on pages 3 to 5, with the updated number (rows not
// marked for deletion) once the record grid has passed.
void DatabaseWizard::updateCountLines()
{
    const QString sp = QStringLiteral(" ");
    const QString entered = text(275) + sp + m_v.SourceShortName + QStringLiteral(": ")
                            + m_summaryValue[4]->text();
    const QString updated = entered + QStringLiteral("   ") + text(530) + sp + m_v.SourceShortName
                            + QStringLiteral(": ") + QString::number(m_s.keptRecordCount);
    for (int i = 0; i < 4; ++i) {
        m_countLine[i]->setText(i == 0 || i == 2 ? entered : updated);
        m_countLine[i]->adjustSize();
    }
}

void DatabaseWizard::fillSummary()
{
    const DbsiHeader &h = m_s.db.Header;
    const QString sp = QStringLiteral(" ");
    m_summaryValue[1]->setText(h.MoneyUnit);
    m_summaryValue[2]->setText(h.TimeUnit);
    m_summaryCaption[2]->setVisible(h.TaskType != 1);
    m_summaryValue[2]->setVisible(h.TaskType != 1);
    const bool threshold = h.TaskType == 1 || h.TaskType >= 5;
    placeLine(m_summaryCaption[3],
              text(h.IncomeKind == 1 ? 678 : 679) + sp + m_v.ModeGroupWord1 + sp + m_v.SourceShortName + sp + text(238)
                  + QStringLiteral(":"),
              m_summaryValue[3], 10);
    m_summaryValue[3]->setText(numtext::formatGeneral(h.ThresholdRatio, m_separator));
    m_summaryCaption[3]->setVisible(threshold);
    m_summaryValue[3]->setVisible(threshold);
    const bool dist = m_s.flow.distribution();
    placeLine(m_summaryCaption[4], text(dist ? 273 : 275) + sp + m_v.SourceShortName + QStringLiteral(":"),
              m_summaryValue[4], 10);
    placeLine(m_summaryCaption[5], text(dist ? 529 : 530) + sp + m_v.SourceShortName + QStringLiteral(":"),
              m_summaryValue[5], 10);
    if (!dist)
        m_summaryValue[4]->setText(QString::number(h.RecordCount));
    for (QLabel *l : m_summaryValue)
        l->adjustSize();
    updateCountLines();
}

// ---- step 3 ----------------------------------------------------------------------

void DatabaseWizard::ValidateTypeGrid()
{
    DbsiDatabase &db = m_s.db;
    DbsiHeader &h = db.Header;
    WizardGrid *g = recordGrid();
    RecordGridInput in;
    in.taskType = h.TaskType;
    in.dbsiKind = h.DbsiKind;
    in.incomeKind = h.IncomeKind;
    in.threshold = h.ThresholdRatio;
    in.separator = m_separator;
    in.rows = g->grid()->rows();
    const WizardCheck check = checkRecordGrid(in, m_state.Shell, m_v);
    if (!check.ok) {
        g->scrollRowToTop(check.row);
        showWarning(this, check.message);
        g->setFocus();
        return;
    }
    if (hasRecordWithoutTable(in))
        showInformation(this, recordWithoutTableNotice(m_state.Shell, m_v));

    m_s.keptRecordCount = takeRecordRows(db, readRecordGrid(in), m_s.deleteMarks);
    m_summaryValue[5]->setText(QString::number(m_s.keptRecordCount));
    m_summaryValue[5]->adjustSize();
    m_summaryValue[4]->setText(QString::number(h.RecordCount));
    m_summaryValue[4]->adjustSize();
    updateCountLines();
    m_s.flow.forward();
    if (h.TaskType == 1 || h.TaskType == 6) {
        showPage(gbWindow_6);
    } else {
        buildPage4Captions();
        buildStep4Grid();
        showPage(gbWindow_4);
        (h.TaskType == 3 ? Table21 : h.TaskType == 4 ? Table22 : Table2)->setFocus();
    }
    updateCaption();
}

// ---- step 6 ----------------------------------------------------------------------

void DatabaseWizard::saveAndClose()
{
    if (m_s.flow.formMode == 3 && m_s.db.Header.TaskType == 4 && !m_s.pendingSupplements.isEmpty()) {
        const QString err = saveCorrectedType4();
        if (!err.isEmpty()) {
            showError(this, err);
            return;
        }
    } else if (m_s.flow.formMode < 3 && !m_s.flow.writeMainFile && m_s.flow.writeSupplement) {
        m_s.supplement.Header.Cipher = m_s.cipher;
        m_s.supplement.Header.SupplementCode = m_identity->supplementCodeEdit->text();
        m_s.supplement.Header.Name = m_identity->supplementNameEdit->text();
        const QString err = WriteDbsiSupplementFile(m_state.ProgramDir, m_state.LanguageSuffix, m_s.db, m_s.deleteMarks,
                                                    m_s.supplement, m_s.supplementCipher, dbsiDateText());
        if (!err.isEmpty()) {
            showError(this, err);
            return;
        }
    } else if (m_s.flow.formMode < 3 && m_s.flow.writeMainFile && m_s.flow.writeSupplement) {
        m_s.supplement.Header.Cipher = m_s.cipher;
        m_s.supplement.Header.SupplementCode = m_identity->supplementCodeEdit->text();
        m_s.supplement.Header.Name = m_identity->supplementNameEdit->text();
        QString cipher;
        const QString err = WriteDbsiFile(m_state.ProgramDir, m_state.LanguageSuffix, m_s.db, m_s.deleteMarks,
                                          dbsiDateText(), &m_s.supplement, m_s.supplementCipher, &cipher);
        if (!err.isEmpty()) {
            showError(this, err);
            return;
        }
        m_state.DbsiList.append(DbsiListEntry{cipher, m_s.db.Header.Name});
    } else if (m_s.flow.formMode < 4 && m_s.flow.writeMainFile) {
        QString cipher;
        const QString err = WriteDbsiFile(m_state.ProgramDir, m_state.LanguageSuffix, m_s.db, m_s.deleteMarks,
                                          dbsiDateText(), nullptr, QString(), &cipher);
        if (!err.isEmpty()) {
            showError(this, err);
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
