// The import panels of the database wizard's parameters page (mode 2):
// a database or a supplement taken from a file of this installation or from
// a workbook. The imports themselves are headless (dbsi/dbsiimport.h); a
// refused source leaves the wizard as it was.

#include "dbsi/dbsiimport.h"
#include "dbsi/dbsinames.h"
#include "dbsi/workbookreader.h"
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/parameterspage.h"
#include "dbsi/ui/identitypage.h"
#include "dbsi/numtext.h"
#include "frame/appstate.h"
#include "frame/paths.h"
#include "frame/ui/messages.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

void DatabaseWizard::buildImportPanel(QWidget *panel, bool supplement)
{
    ImportPanel &p = m_imp[supplement ? 1 : 0];
    const QString a = supplement ? QStringLiteral("a") : QString();
    auto label = [&](const QString &name, int x, int y) {
        auto *l = new QLabel(panel);
        l->setObjectName(a + name);
        l->setTextFormat(Qt::PlainText);
        l->move(x, y);
        return l;
    };
    p.heading = label(QStringLiteral("Label3_1"), 300, 2);
    p.dat = new QRadioButton(QStringLiteral("DAT"), panel);
    p.dat->setObjectName(a + QStringLiteral("RB_1"));
    p.dat->setGeometry(680, 0, 60, 20);
    p.dat->setChecked(true);
    p.xls = new QRadioButton(QStringLiteral("XLS"), panel);
    p.xls->setObjectName(a + QStringLiteral("RB_2"));
    p.xls->setGeometry(750, 0, 60, 20);
    p.listCaption = label(QStringLiteral("Label4_1"), 12, 28);
    QComboBox *cb = supplement ? m_parameters->supplementImportList : m_parameters->databaseImportList;
    cb->setGeometry(12, 46, 560, 22);
    p.import = new QPushButton(panel);
    p.import->setObjectName(a + QStringLiteral("btnImport"));
    p.import->setGeometry(584, 44, 110, 26);
    p.import->setAutoDefault(false);
    p.sourceCaption = label(QStringLiteral("Label5_1"), 12, 78);
    p.source = label(QStringLiteral("staticBase"), 200, 78);
    QFont bold = p.source->font();
    bold.setBold(true);
    p.source->setFont(bold);
    p.loadWorkbook = new QPushButton(panel);
    p.loadWorkbook->setObjectName(a + QStringLiteral("btnLoadOutData"));
    p.loadWorkbook->setGeometry(700, 44, 130, 26);
    p.loadWorkbook->setAutoDefault(false);
    p.loadWorkbook->setEnabled(false);
    // The workbook last imported: a caption and the file's full name.
    p.workbook = label(QStringLiteral("Label_ex1"), 12, 92);
    label(QStringLiteral("Label_ex2"), 12, 92);
    // The radios react to their state: keyboard, mouse and assistive tools alike.
    connect(p.dat, &QRadioButton::toggled, this, [this, supplement](bool on) {
        if (on)
            chooseImportSource(supplement, false);
    });
    connect(p.xls, &QRadioButton::toggled, this, [this, supplement](bool on) {
        if (on)
            chooseImportSource(supplement, true);
    });
    p.listCaption->setBuddy(cb);
    connect(p.import, &QPushButton::clicked, this,
            [this, supplement] { supplement ? abtnImportClick() : btnImportClick(); });
    connect(p.loadWorkbook, &QPushButton::clicked, this,
            [this, supplement] { supplement ? abtnLoadOutDataClick() : btnLoadOutDataClick(); });
}

void DatabaseWizard::captionImportPanels()
{
    const QString sp = QStringLiteral(" ");
    const QString abbr = m_v.ModeGroupAbbrev;
    struct Texts { int heading, list, source, none; } texts[2] = {{134, 116, 180, 391}, {133, 119, 180, 393}};
    for (int i = 0; i < 2; ++i) {
        ImportPanel &p = m_imp[i];
        p.heading->setText(text(texts[i].heading) + sp + abbr + QStringLiteral(":"));
        p.heading->adjustSize();
        p.heading->move(centredLeft(i == 0 ? 340.5 : 340.5, p.heading->width()), p.heading->y());
        p.listCaption->setText(text(texts[i].list) + sp + abbr + QStringLiteral(", ") + text(845) + QStringLiteral(":"));
        p.listCaption->adjustSize();
        p.sourceCaption->setText((i == 0 ? abbr + sp + text(180) : text(185) + sp + abbr + sp + text(180))
                                 + QStringLiteral(":"));
        p.sourceCaption->adjustSize();
        p.source->setText(text(texts[i].none));
        p.source->adjustSize();
        p.source->move(p.sourceCaption->x() + p.sourceCaption->width() + 6, p.source->y());
        p.import->setText(text(250));
        p.loadWorkbook->setText(text(251));
        chooseImportSource(i == 1, false);
    }
}

void DatabaseWizard::chooseImportSource(bool supplement, bool workbook)
{
    ImportPanel &p = m_imp[supplement ? 1 : 0];
    p.dat->setChecked(!workbook);
    p.xls->setChecked(workbook);
    for (QWidget *w : std::initializer_list<QWidget *>{p.import, supplement ? m_parameters->supplementImportList : m_parameters->databaseImportList, p.listCaption,
                                                       p.sourceCaption, p.source})
        w->setEnabled(!workbook);
    p.loadWorkbook->setEnabled(workbook);
}

// Page 2's inputs show what the working header holds.
void DatabaseWizard::refillParametersFromHeader()
{
    const DbsiHeader &h = m_s.db.Header;
    m_parameters->showHeader(h, m_separator);
    const KindCounts counts = countRecordsByKind(m_s.db);
    for (int k = 1; k <= 5; ++k)
        RT[k]->setText(QString::number(counts[k - 1]));
    m_s.enteredRecordCount = int(m_s.db.rowCount());
}

void DatabaseWizard::takeImportedDatabase(const DbsiImport &import, const QString &source)
{
    if (!import.ok()) {
        showWarning(this, import.message);
        return;
    }
    m_s.db = import.db;
    if (!import.dbsiCipher.isEmpty())
        m_s.listCipher = import.dbsiCipher;
    refillParametersFromHeader();
    m_imp[0].source->setText(source);
    m_imp[0].source->adjustSize();
}

void DatabaseWizard::btnImportClick()
{
    const int k = m_parameters->databaseImportList->currentIndex();
    if (k >= 1 && k - 1 < ImportListIndex.size()) {
        const DbsiListEntry e = m_state.DbsiList.value(ImportListIndex[k - 1]);
        const QString stem = dbsiFileStem(m_state.ProgramDir, e.Cipher, m_state.LanguageSuffix);
        takeImportedDatabase(importDbsiFromFile(stem, e.Cipher, m_s.db, m_state.LocalizationMode, m_state.Shell),
                             QLatin1Char('[') + e.Cipher + QStringLiteral("] ") + e.Name);
        return;
    }
    clearImportedDatabase(m_s.db);
    m_s.listCipher = m_s.cipher;
    refillParametersFromHeader();
    m_imp[0].source->setText(text(391) + QLatin1Char('.'));
    m_imp[0].source->adjustSize();
}

DbsiSupplementHeader DatabaseWizard::supplementIdentity() const
{
    DbsiSupplementHeader h;
    h.Cipher = m_s.cipher;
    h.SupplementCode = m_identity->supplementCodeEdit->text();
    h.Name = m_identity->supplementNameEdit->text();
    return h;
}

static void takeSupplement(const SupplementImport &r, DbsiDatabase &db, DbsiSupplement &sup,
                           QList<QList<QList<TablePoint>>> &saleTimes)
{
    db = r.db;
    sup = r.sup;
    saleTimes = r.sup.SaleTimePoints;
}

void DatabaseWizard::abtnImportClick()
{
    const int k = m_parameters->supplementImportList->currentIndex();
    if (k < 1 || k - 1 >= m_s.supplementList.size()) {
        m_imp[1].source->setText(text(393) + QLatin1Char('.'));
        m_imp[1].source->adjustSize();
        return;
    }
    const DbsiSupplementListEntry e = m_s.supplementList[k - 1];
    const QString stem = supplementFileStem(m_state.ProgramDir, e.SupplementCipher, m_state.LanguageSuffix);
    const SupplementImport r = importSupplementFromFile(stem, m_s.db, supplementIdentity(), m_state.Shell);
    if (!r.ok()) {
        showWarning(this, r.message);
        return;
    }
    m_s.previousRecordCount = m_s.db.Header.RecordCount;
    takeSupplement(r, m_s.db, m_s.supplement, m_s.saleTimes);
    m_imp[1].source->setText(QLatin1Char('[') + e.SupplementCipher + QStringLiteral("] ") + e.Name);
    m_imp[1].source->adjustSize();
}

// The open dialog both imports share, so that it offers the file last
// chosen; it starts in the folder the exports write to.
static QString chooseWorkbook(QWidget *wizard, const QString &programDir)
{
    auto *dialog = wizard->findChild<QFileDialog *>(QStringLiteral("OpenDialog"), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new QFileDialog(wizard);
        dialog->setObjectName(QStringLiteral("OpenDialog"));
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilter(kWorkbookFileFilter);
        const QString exports = programPath(programDir, QStringLiteral("Export"));
        if (QDir(exports).exists())
            dialog->setDirectory(exports);
    }
    if (dialog->exec() != QDialog::Accepted)
        return {};
    const QString path = dialog->selectedFiles().value(0);
    dialog->selectFile(path);
    return path;
}

// Label_ex1 and Label_ex2 of a panel name the workbook last imported. A long
// name gives way in its middle where the panel ends; the whole name stays in
// the tip and in the label's accessible name.
static void showWorkbookName(QLabel *caption, const QString &captionText, const QString &path)
{
    caption->setText(captionText);
    caption->adjustSize();
    QWidget *panel = caption->parentWidget();
    if (auto *name = panel->findChild<QLabel *>(caption->objectName().chopped(1) + QLatin1Char('2'))) {
        const QString whole = QDir::toNativeSeparators(path);
        name->move(caption->x() + caption->width() + 6, caption->y());
        const int room = panel->width() - name->x() - 4;
        name->setText(name->fontMetrics().elidedText(whole, Qt::ElideMiddle, room));
        name->setToolTip(whole);
        name->setAccessibleName(whole);
        name->adjustSize();
    }
}

void DatabaseWizard::btnLoadOutDataClick()
{
    const QString path = chooseWorkbook(this, m_state.ProgramDir);
    if (path.isEmpty())
        return;
    const DbsiImportContext ctx{m_state.LocalizationMode, m_state.ModeCode, m_v.ModeGroupAbbrev, m_separator};
    const DbsiImport r = importDbsiFromWorkbook(path, m_s.db, ctx, m_state.Shell);
    takeImportedDatabase(r, m_imp[0].source->text());
    if (r.ok())
        showWorkbookName(m_imp[0].workbook, text(144) + QLatin1Char(':'), path);
}

void DatabaseWizard::abtnLoadOutDataClick()
{
    const QString path = chooseWorkbook(this, m_state.ProgramDir);
    if (path.isEmpty())
        return;
    const DbsiImportContext ctx{m_state.LocalizationMode, m_state.ModeCode, m_v.ModeGroupAbbrev, m_separator};
    const SupplementImport r =
        importSupplementFromWorkbook(path, m_s.db, supplementIdentity(), m_s.listCipher, ctx, m_state.Shell);
    // The supplement panel names the workbook chosen also when it was refused.
    if (!r.ok()) {
        showWarning(this, r.message);
    } else {
        m_s.previousRecordCount = m_s.db.Header.RecordCount;
        takeSupplement(r, m_s.db, m_s.supplement, m_s.saleTimes);
    }
    // The supplement panel's caption is a fixed text, whatever the shell.
    showWorkbookName(m_imp[1].workbook, QStringLiteral("Выбранный файл:"), path);
}
