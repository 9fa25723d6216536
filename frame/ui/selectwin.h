#pragma once
// The task picker: lists the protocol's tasks that suit the command that
// opened it (FormMode) and the current localization mode, and opens the
// command's window for the chosen task. The menu command that creates it has
// disabled the main window and sets the caption right after.

#include <QList>
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

class TfrmSelectWin : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSelectWin(QWidget *parent = nullptr);
    // Creates the picker, shows it centred over the main window.
    static QWidget *open();

    QListWidget *lbTask = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    // Item k of lbTask shows TaskProtocol record ListedTaskIndexes[k].
    QList<int> ListedTaskIndexes;
    // 1 while OK hands over to the next window.
    qint32 HandOverFlag = 0;

public slots:
    void btnOKClick();
    void btnCancelClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QGroupBox *GroupBox1 = nullptr;
};
