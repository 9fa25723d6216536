#pragma once
// TfrmSelectDBSI: the database picker. It lists the databases of the current
// language and mode and, for the chosen one, opens the database wizard to
// correct (FormMode 3) or view it (4), exports it to workbooks (5) or deletes
// it with its supplements (6).

#include <QDialog>
#include <QList>
#include <QString>

class QListWidget;
class QPushButton;

class TfrmSelectDBSI : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectDBSI(QWidget *parent = nullptr);
    static QWidget *openPicker();

public slots:
    void btnOKClick();
    void btnCancelClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void DeleteDBSI();
    void ExportToExcel();

    QListWidget *lbTask = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr;
    QList<int> ListedDbsiIndexes;
    QString ChosenCipher;
    int HandOverFlag = 0;
};
