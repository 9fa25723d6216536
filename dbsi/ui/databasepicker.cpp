#include "dbsi/ui/databasepicker.h"

#include "dbsi/dbsideletion.h"
#include "dbsi/dbsiexport.h"
#include "dbsi/dbsinames.h"
#include "dbsi/ui/databasewizard.h"
#include "frame/databasecatalog.h"
#include "frame/programcontext.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/ui/openworkbook.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QListWidget>
#include <QPushButton>

DatabasePicker::DatabasePicker(const ProgramContext &context, DatabaseCatalog &catalog, DatabasePickerPurpose purpose,
                               QWidget *parent)
    : QDialog(parent), m_context(context), m_catalog(catalog), m_purpose(purpose)
{
    setObjectName(QStringLiteral("frmSelectDBSI"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(489, 302);
    const int mode = context.LocalizationMode;
    const int groupText = mode <= 2 ? 537 : mode <= 4 ? 644 : mode <= 6 ? 983 : mode <= 11 ? 939 : 272;
    setWindowTitle(context.text(856) + QLatin1Char(' ') + context.text(groupText));
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    databaseList = new QListWidget(box);
    databaseList->setObjectName(QStringLiteral("lbTask"));
    databaseList->setAccessibleName(windowTitle());
    (new QVBoxLayout(box))->addWidget(databaseList);
    okButton = new QPushButton(QStringLiteral("ОК"), this);
    okButton->setObjectName(QStringLiteral("btnOK"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton *b : {okButton, cancelButton})
        b->setMinimumSize(88, 28);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(box, 1);
    outer->addLayout(buttons);
    // Escape hides a dialog without closing it: the picker closes (and frees
    // itself) however it ends.
    connect(this, &QDialog::finished, this, &QWidget::close);
    connect(okButton, &QPushButton::clicked, this, &DatabasePicker::useChosenDatabase);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(databaseList, &QListWidget::itemDoubleClicked, this, &DatabasePicker::useChosenDatabase);
    buildList();
    connect(&catalog, &DatabaseCatalog::changed, this, &DatabasePicker::buildList);
}

void DatabasePicker::buildList()
{
    const QList<DbsiListEntry> &entries = m_catalog.entries();
    databaseList->clear();
    ListedDbsiIndexes.clear();
    for (int i = 0; i < entries.size(); ++i) {
        databaseList->addItem(QLatin1Char('[') + entries[i].Cipher + QStringLiteral("] ") + entries[i].Name);
        ListedDbsiIndexes << i;
    }
    if (databaseList->count() > 0)
        databaseList->setCurrentRow(0);
    okButton->setEnabled(databaseList->count() > 0);
}

void DatabasePicker::useChosenDatabase()
{
    const int row = databaseList->currentRow();
    if (row < 0 || row >= ListedDbsiIndexes.size())
        return;
    ChosenCipher = m_catalog.entries().value(ListedDbsiIndexes[row]).Cipher;
    const QString stem = dbsiFileStem(m_context.ProgramDir, ChosenCipher, m_context.LanguageSuffix);
    hide();
    switch (m_purpose) {
    case DatabasePickerPurpose::Correct:
    case DatabasePickerPurpose::View: {
        // The hidden picker goes with the wizard, whichever way the wizard
        // closes, or at once when the wizard refused the database.
        auto *wizard = createDatabaseWizard(m_context, m_catalog, DatabaseWizardMode(int(m_purpose)), stem);
        if (!wizard)
            break;
        presentWindow(wizard);
        connect(wizard, &QObject::destroyed, this, &QWidget::close);
        return;
    }
    case DatabasePickerPurpose::Export:
        exportChosenDatabase(stem);
        break;
    case DatabasePickerPurpose::Delete:
        deleteChosenDatabase();
        break;
    }
    close();
}

void DatabasePicker::deleteChosenDatabase()
{
    const ProgramContext &st = m_context;
    if (!askYesNo(this, deletionQuestion(st.text(114), st.ModeGroupAbbrev, st.text(805), ChosenCipher)))
        return;
    const QStringList left = deleteDatabaseFiles(st.ProgramDir, ChosenCipher, st.LanguageSuffix);
    // Every file that stays is named; the deletion never passes for done.
    if (!left.isEmpty())
        showError(this, st.text(1021) + QLatin1Char(' ') + left.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

void DatabasePicker::exportChosenDatabase(const QString &fileStem)
{
    const ProgramContext &st = m_context;
    const DbsiExport r = ExportDbsiToWorkbook(st.ProgramDir, st.LanguageSuffix, fileStem, ChosenCipher, st.Shell,
                                              st.decimalSeparator());
    // Workbooks written before a failure are handed over too.
    for (const QString &path : r.paths)
        showExportedWorkbook(path);
    if (!r.status)
        showError(this, r.status.message());
}
