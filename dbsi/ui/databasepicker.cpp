/*
 * A fixed-size dialog that lists each catalog entry as "[cipher] name" and, on OK or a double
 * click, acts on the selected one according to its purpose. Correct and View open the database
 * wizard, Export writes the database to workbooks, and Delete removes its files after a yes/no
 * question. ListedDbsiIndexes maps list rows back to catalog positions and is rebuilt with the
 * list whenever the catalog signals a change. The picker hides while it works. It closes
 * afterwards, or, when a wizard opened, once that wizard is destroyed.
 */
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

DatabasePicker::DatabasePicker(const ProgramContext &context, DatabaseCatalog &catalog, SavedTaskChoices savedTasks,
                               DatabasePickerPurpose purpose, QWidget *parent)
    : QDialog(parent), m_context(context), m_catalog(catalog), m_savedTasks(std::move(savedTasks)), m_purpose(purpose)
{
    // Closing deletes the dialog, and with it its connection to the catalog's changed signal.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(489, 302);
    const int mode = context.LocalizationMode;
    // The title's second text is chosen by mode range: mode 3 falls in the 3 to 4 range and takes
    // text 644, and any mode above 11 takes 272.
    const int groupText = mode <= 2 ? 537 : mode <= 4 ? 644 : mode <= 6 ? 983 : mode <= 11 ? 939 : 272;
    setWindowTitle(context.text(856) + QLatin1Char(' ') + context.text(groupText));
    auto *box = new QGroupBox(this);
    m_list = new QListWidget(box);
    m_list->setAccessibleName(windowTitle());
    (new QVBoxLayout(box))->addWidget(m_list);
    m_okButton = new QPushButton(QStringLiteral("ОК"), this);
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    for (QPushButton *b : {m_okButton, m_cancelButton})
        b->setMinimumSize(88, 28);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(box, 1);
    outer->addLayout(buttons);
    connect(m_okButton, &QPushButton::clicked, this, &DatabasePicker::useChosenDatabase);
    connect(m_cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &DatabasePicker::useChosenDatabase);
    // Filled once now; the connection below refills it on every catalog change, which also moves
    // the selection back to the first row.
    buildList();
    connect(&catalog, &DatabaseCatalog::changed, this, &DatabasePicker::buildList);
}

void DatabasePicker::buildList()
{
    const QList<DbsiListEntry> &entries = m_catalog.entries();
    m_list->clear();
    // Row i of the list names catalog entry ListedDbsiIndexes[i], so both are cleared and refilled
    // together.
    ListedDbsiIndexes.clear();
    for (int i = 0; i < entries.size(); ++i) {
        m_list->addItem(QLatin1Char('[') + entries[i].Cipher + QStringLiteral("] ") + entries[i].Name);
        ListedDbsiIndexes << i;
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // OK is enabled only while the list has at least one row.
    m_okButton->setEnabled(m_list->count() > 0);
}

void DatabasePicker::useChosenDatabase()
{
    const int row = m_list->currentRow();
    // No current row (-1), or a row the index map does not cover, does nothing and leaves the
    // picker open.
    if (row < 0 || row >= ListedDbsiIndexes.size())
        return;
    // The cipher is kept in ChosenCipher because the export and delete helpers read it from there
    // rather than taking it as an argument.
    ChosenCipher = m_catalog.entries().value(ListedDbsiIndexes[row]).Cipher;
    const QString stem = dbsiFileStem(m_context.ProgramDir, ChosenCipher, m_context.LanguageSuffix);
    // Hidden, not closed, because closing would delete the picker while the wizard or message
    // boxes it opens still run.
    hide();
    switch (m_purpose) {
    case DatabasePickerPurpose::Correct:
    case DatabasePickerPurpose::View: {
        // The hidden picker goes with the wizard, whichever way the wizard
        // closes, or at once when the wizard refused the database.
        auto *wizard = createDatabaseWizard(m_context, m_catalog, m_savedTasks, DatabaseWizardMode(int(m_purpose)), stem);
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
    // Reached after an export, a deletion or a refused wizard; this deletes the picker.
    close();
}

void DatabasePicker::deleteChosenDatabase()
{
    const ProgramContext &st = m_context;
    // A No answer deletes nothing, and the picker then closes.
    if (!askYesNo(this, deletionQuestion(st.text(114), st.ModeGroupAbbrev, st.text(805), ChosenCipher)))
        return;
    // Any file names returned here are listed, comma-separated, in the error below.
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
