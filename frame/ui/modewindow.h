#pragma once
// LocalizationModeWindow: the localization mode window. It opens with mode 12 applied,
// applies each radio's mode at once, and its OK shows the mode on the main
// window.

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

class LocalizationModeWindow : public QWidget {
    Q_OBJECT
public:
    // Creates and fills the window with mode 12 applied (presentWindow shows it).
    LocalizationModeWindow();

    QRadioButton *radio(int mode) const { return m_radios[mode - 1]; }
    QPushButton *okButton() const { return m_ok; }

    // Applies the checked radio's mode.
    void applyCheckedMode();
    // Shows the mode on the main window and closes.
    void confirm();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    QRadioButton *m_radios[12] = {};
    QPushButton *m_ok = nullptr;
    bool m_closing = false;
};

// Applies a mode to the shared state and, when the main window is there, to
// its database menu.
void applyLocalizationMode(int mode);
