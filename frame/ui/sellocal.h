#pragma once
// TfrmSelLocal: the localization mode window. It opens with mode 12 applied,
// applies each radio's mode at once, and its OK shows the mode on the main
// window and enables it again.

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

class TfrmSelLocal : public QWidget {
    Q_OBJECT
public:
    // Creates, fills and shows the window; the main window is disabled.
    TfrmSelLocal();

    QRadioButton *radio(int mode) const { return m_radios[mode - 1]; }
    QPushButton *okButton() const { return btnOK; }

    void RLClick();
    void btnOKClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    QRadioButton *m_radios[12] = {};
    QLabel *Label_1 = nullptr;
    QLabel *Label_2 = nullptr;
    QPushButton *btnOK = nullptr;
    bool m_closing = false;
};

// Applies a mode to the shared state and, when the main window is there, to
// its database menu.
void applyLocalizationMode(int mode);
