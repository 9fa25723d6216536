/*
 * A fixed-size dialog that lists each database in the application state as "[cipher] name". On OK
 * it records the chosen cipher and file stem, then acts by FormMode: 3 and 4 open the database
 * wizard and pass this dialog to it, 5 exports to workbooks, and 6 deletes after asking.
 * HandOverFlag is 1 only while OK is being handled; closeEvent re-enables the main window only
 * when the flag is 0. The dialog deletes itself when closed.
 */
#include "dbsi/ui/selectdbsi.h"

#include "dbsi/dbsideletion.h"
#include "dbsi/dbsiexport.h"
#include "dbsi/dbsinames.h"
#include "dbsi/ui/createdbsi.h"
#include "dbsi/ui/openworkbook.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

TfrmSelectDBSI::TfrmSelectDBSI(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectDBSI"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(489, 302);
    const AppState &st = appState();
    const int mode = st.LocalizationMode;
    // Picks a title text by mode band; for example, mode 5 falls in the band up to 6 and takes
    // 983, and any mode above 11 takes 272.
    const int groupText = mode <= 2 ? 537 : mode <= 4 ? 644 : mode <= 6 ? 983 : mode <= 11 ? 939 : 272;
    setWindowTitle(st.text(856) + QLatin1Char(' ') + st.text(groupText));
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    box->setGeometry(8, 6, 473, 250);
    lbTask = new QListWidget(box);
    lbTask->setObjectName(QStringLiteral("lbTask"));
    lbTask->setGeometry(8, 12, 457, 230);
    btnOK = new QPushButton(QStringLiteral("ОК"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(296, 266, 88, 28);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(393, 266, 88, 28);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSelectDBSI::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSelectDBSI::btnCancelClick);
    connect(lbTask, &QListWidget::itemDoubleClicked, this, &TfrmSelectDBSI::btnOKClick);
    // ListedDbsiIndexes maps each list row to its index in DbsiList; here row i maps to index i.
    for (int i = 0; i < st.DbsiList.size(); ++i) {
        lbTask->addItem(QLatin1Char('[') + st.DbsiList[i].Cipher + QStringLiteral("] ") + st.DbsiList[i].Name);
        ListedDbsiIndexes << i;
    }
    // With no databases, OK stays disabled and no row is current, so btnOKClick's guard also stops
    // a double click.
    if (lbTask->count() > 0)
        lbTask->setCurrentRow(0);
    else
        btnOK->setEnabled(false);
}

QWidget *TfrmSelectDBSI::openPicker()
{
    auto *w = new TfrmSelectDBSI;
    w->show();
    centreOverMainWindow(w);
    return w;
}

void TfrmSelectDBSI::btnOKClick()
{
    AppState &st = appState();
    const int row = lbTask->currentRow();
    // With no current row, or a row outside the map, the click does nothing and the dialog stays
    // open.
    if (row < 0 || row >= ListedDbsiIndexes.size())
        return;
    // Set for the whole hand-over, so a close during it does not re-enable the main window.
    HandOverFlag = 1;
    ChosenCipher = st.DbsiList.value(ListedDbsiIndexes[row]).Cipher;
    st.CurrentFileStem = dbsiFileStem(st.ProgramDir, ChosenCipher, st.LanguageSuffix);
    // Hidden rather than closed, so the dialog stays alive while the chosen action runs.
    hide();
    switch (st.FormMode) {
    case 3:
    case 4: {
        auto *wizard = static_cast<TfrmCreateDBSI *>(TfrmCreateDBSI::openWizard());
        // In modes 3 and 4 the dialog is not closed; it stays hidden and is given to the wizard.
        wizard->setOpeningPicker(this);
        HandOverFlag = 0;
        return;
    }
    case 5:
        ExportToExcel();
        break;
    case 6:
        DeleteDBSI();
        break;
    default:
        break;
    }
    // For export, deletion and any other mode, the flag is cleared before close, so closeEvent
    // re-enables the main window.
    HandOverFlag = 0;
    close();
}

void TfrmSelectDBSI::btnCancelClick() { close(); }

void TfrmSelectDBSI::closeEvent(QCloseEvent *event)
{
    if (HandOverFlag == 0)
        setMainWindowEnabled(true);
    event->accept();
}

void TfrmSelectDBSI::DeleteDBSI()
{
    const AppState &st = appState();
    // Answering no leaves the files untouched; btnOKClick still closes the dialog afterwards.
    if (!askYesNo(this, deletionQuestion(st.text(114), st.ModeGroupAbbrev, st.text(805), ChosenCipher)))
        return;
    const QStringList left = deleteDatabaseFiles(st.ProgramDir, ChosenCipher, st.LanguageSuffix);
    // Every file that stays is named; the deletion never passes for done.
    if (!left.isEmpty())
        showError(this, st.text(1021) + QLatin1Char(' ') + left.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

void TfrmSelectDBSI::ExportToExcel()
{
    const AppState &st = appState();
    // The export uses the file stem and cipher that btnOKClick set before calling here.
    const DbsiExportResult r = ExportDbsiToWorkbook(st.ProgramDir, st.LanguageSuffix, st.CurrentFileStem, ChosenCipher,
                                                    st.Shell, st.decimalSeparator());
    // Workbooks written before a failure are handed over too.
    for (const QString &path : r.paths)
        showExportedWorkbook(path);
    if (!r.ok())
        showError(this, r.message);
}
