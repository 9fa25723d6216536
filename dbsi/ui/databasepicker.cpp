#include "dbsi/ui/databasepicker.h"

#include "dbsi/dbsideletion.h"
#include "dbsi/dbsiexport.h"
#include "dbsi/dbsinames.h"
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/openworkbook.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QListWidget>
#include <QPushButton>

DatabasePicker::DatabasePicker(DatabasePickerPurpose purpose, QWidget *parent) : QDialog(parent), m_purpose(purpose)
{
    setObjectName(QStringLiteral("frmSelectDBSI"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(489, 302);
    const AppState &st = appState();
    const int mode = st.LocalizationMode;
    const int groupText = mode <= 2 ? 537 : mode <= 4 ? 644 : mode <= 6 ? 983 : mode <= 11 ? 939 : 272;
    setWindowTitle(st.text(856) + QLatin1Char(' ') + st.text(groupText));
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
    for (int i = 0; i < st.DbsiList.size(); ++i) {
        databaseList->addItem(QLatin1Char('[') + st.DbsiList[i].Cipher + QStringLiteral("] ") + st.DbsiList[i].Name);
        ListedDbsiIndexes << i;
    }
    if (databaseList->count() > 0)
        databaseList->setCurrentRow(0);
    else
        okButton->setEnabled(false);
}

void DatabasePicker::useChosenDatabase()
{
    const AppState &st = appState();
    const int row = databaseList->currentRow();
    if (row < 0 || row >= ListedDbsiIndexes.size())
        return;
    ChosenCipher = st.DbsiList.value(ListedDbsiIndexes[row]).Cipher;
    const QString stem = dbsiFileStem(st.ProgramDir, ChosenCipher, st.LanguageSuffix);
    hide();
    switch (m_purpose) {
    case DatabasePickerPurpose::Correct:
    case DatabasePickerPurpose::View: {
        // The hidden picker goes with the wizard, whichever way the wizard closes.
        DatabaseWizard *wizard = DatabaseWizard::open(DatabaseWizardMode(int(m_purpose)), stem);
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
    const AppState &st = appState();
    if (!askYesNo(this, deletionQuestion(st.text(114), st.ModeGroupAbbrev, st.text(805), ChosenCipher)))
        return;
    const QStringList left = deleteDatabaseFiles(st.ProgramDir, ChosenCipher, st.LanguageSuffix);
    // Every file that stays is named; the deletion never passes for done.
    if (!left.isEmpty())
        showError(this, st.text(1021) + QLatin1Char(' ') + left.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

void DatabasePicker::exportChosenDatabase(const QString &fileStem)
{
    const AppState &st = appState();
    const DbsiExport r = ExportDbsiToWorkbook(st.ProgramDir, st.LanguageSuffix, fileStem, ChosenCipher, st.Shell,
                                              st.decimalSeparator());
    // Workbooks written before a failure are handed over too.
    for (const QString &path : r.paths)
        showExportedWorkbook(path);
    if (!r.status)
        showError(this, r.status.message());
}
