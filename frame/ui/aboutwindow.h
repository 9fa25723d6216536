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

    QWidget *systemPane = nullptr;
    QWidget *developersPane = nullptr;
    QLabel *systemPicture = nullptr;
    QLabel *developersPicture = nullptr;
    QList<QLabel *> systemLabels;    // the system page's six text groups
    QList<QLabel *> developerLabels; // the developers page's two text groups

private:
    void layOutSystemPage();
    void layOutDevelopersPage();
};
