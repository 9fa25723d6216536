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

    // A page's pane, its picture and its text groups (six on the system
    // page, two on the developers page).
    QWidget *pane(AboutPage page) const { return page == AboutPage::System ? m_systemPane : m_developersPane; }
    QLabel *picture(AboutPage page) const { return page == AboutPage::System ? m_systemPicture : m_developersPicture; }
    const QList<QLabel *> &textGroups(AboutPage page) const
    {
        return page == AboutPage::System ? m_systemLabels : m_developerLabels;
    }

private:
    void layOutSystemPage();
    void layOutDevelopersPage();

    QWidget *m_systemPane = nullptr;
    QWidget *m_developersPane = nullptr;
    QLabel *m_systemPicture = nullptr;
    QLabel *m_developersPicture = nullptr;
    QList<QLabel *> m_systemLabels;
    QList<QLabel *> m_developerLabels;
};
