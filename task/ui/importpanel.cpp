/*
 * Connects the generic ImportPanel's two buttons to the wizard's two imports: one from the task
 * chosen in the list, one from a workbook the user picks. Each import first runs storeIdentity,
 * then calls the import on the session, and either shows the refusal message or updates the source
 * shown. load sets the session and the captions each time but fills the list only on the first
 * load, so the user's pick survives later loads.
 */
#include "task/ui/importpanel.h"

#include "frame/ui/messages.h"
#include "kit/ui/openworkbook.h"
#include "task/wizardimport.h"
#include "task/wizardsession.h"

#include <QComboBox>
#include <QPushButton>

TaskImportPanel::TaskImportPanel(QWidget *parent) : ImportPanel(Arrangement::CaptionColumn, parent)
{
    connect(importButton(), &QPushButton::clicked, this, [this] { importChosenTask(); });
    connect(workbookButton(), &QPushButton::clicked, this, [this] {
        if (!m_session)
            return;
        const QString path = chooseWorkbookToOpen(window(), m_session->shell());
        // An empty path leaves the panel unchanged.
        if (!path.isEmpty())
            importWorkbook(path);
    });
}

void TaskImportPanel::load(TaskWizardSession &s)
{
    // This is tested before m_session is assigned, so only the very first load fills the list.
    const bool first = m_session == nullptr;
    m_session = &s;
    caption(s.text(132) + QLatin1Char(':'), s.text(124) + QLatin1Char(':'), s.text(222) + QLatin1Char(':'),
            s.text(250), s.text(251));
    if (first) {
        showSource(s.text(391));
        list()->clear();
        list()->addItems(importTaskItems(s, nullptr));
        list()->setCurrentIndex(0);
    }
}

bool TaskImportPanel::importChosenTask()
{
    if (!m_session)
        return false;
    if (storeIdentity)
        storeIdentity();
    QString label;
    // The list index is passed unchanged, without the -1 offset the database page uses.
    const Status st = importFromTask(*m_session, list()->currentIndex(), &label);
    if (!st) {
        showWarning(this, st.message());
        return false;
    }
    showSource(label);
    return true;
}

bool TaskImportPanel::importWorkbook(const QString &path)
{
    if (!m_session)
        return false;
    if (storeIdentity)
        storeIdentity();
    const Status st = importFromWorkbook(*m_session, path);
    if (!st) {
        showWarning(this, st.message());
        return false;
    }
    // On success the workbook's path is shown under its caption.
    showWorkbook(m_session->text(144) + QLatin1Char(':'), path);
    return true;
}
