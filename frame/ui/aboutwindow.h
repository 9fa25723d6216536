#pragma once
// The about window: the page about the system or about the developers, the
// shell's text groups over a picture. The window
// sizes itself to its word-wrapped labels.

#include <QList>
#include <QWidget>

class QLabel;

enum class AboutPage { System = 1, Developers = 2 };

class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(AboutPage page, QWidget *parent = nullptr);

    QWidget *GroupBox1 = nullptr;
    QWidget *GroupBox2 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QList<QLabel *> systemLabels;    // Label11 .. Label16
    QList<QLabel *> developerLabels; // Label21, Label22

private:
    void layOutSystemPage();
    void layOutDevelopersPage();
};
