#pragma once
// The about window: the page about the system (FormMode 1) or about the
// developers (FormMode 2), the shell's text groups over a picture. The window
// sizes itself to its word-wrapped labels.

#include <QList>
#include <QWidget>

class QLabel;

class TfrmHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget *parent = nullptr);
    // Creates the window for the current FormMode and shows it centred over the main window.
    static QWidget *open();

    QWidget *GroupBox1 = nullptr;
    QWidget *GroupBox2 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QList<QLabel *> systemLabels;    // Label11 .. Label16
    QList<QLabel *> developerLabels; // Label21, Label22

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void layOutSystemPage();
    void layOutDevelopersPage();
};
