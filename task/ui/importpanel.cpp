#include "task/ui/importpanel.h"

#include "frame/ui/accessibility.h"
#include "frame/ui/messages.h"
#include "kit/workbookreader.h"
#include "task/wizardimport.h"
#include "task/wizardsession.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TaskImportPanel::TaskImportPanel(QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    m_sourceCaption = new QLabel(this);
    m_sourceChoice = new QWidget(this);
    m_sourceChoice->setObjectName(QStringLiteral("sourceChoice"));
    auto *sources = new QHBoxLayout(m_sourceChoice);
    sources->setContentsMargins(0, 0, 0, 0);
    m_taskRadio = new QRadioButton(QStringLiteral("DAT"), m_sourceChoice);
    m_taskRadio->setObjectName(QStringLiteral("RB_1"));
    m_workbookRadio = new QRadioButton(QStringLiteral("XLS"), m_sourceChoice);
    m_workbookRadio->setObjectName(QStringLiteral("RB_2"));
    sources->addWidget(m_taskRadio);
    sources->addWidget(m_workbookRadio);
    m_listCaption = new QLabel(this);
    m_taskList = new QComboBox(this);
    m_taskList->setObjectName(QStringLiteral("cbImport"));
    m_importButton = new QPushButton(this);
    m_importButton->setObjectName(QStringLiteral("btnImport"));
    m_takenCaption = new QLabel(this);
    m_takenTask = new QLabel(this);
    m_takenTask->setObjectName(QStringLiteral("staticTask"));
    QFont bold = m_takenTask->font();
    bold.setBold(true);
    m_takenTask->setFont(bold);
    m_workbookButton = new QPushButton(this);
    m_workbookButton->setObjectName(QStringLiteral("btnLoadOutData"));
    m_workbookCaption = new QLabel(this);
    m_workbookName = new QLabel(this);
    m_workbookName->setObjectName(QStringLiteral("Label_ex2"));
    grid->addWidget(m_sourceCaption, 0, 0);
    grid->addWidget(m_sourceChoice, 0, 1, 1, 2);
    grid->addWidget(m_listCaption, 1, 0);
    grid->addWidget(m_taskList, 1, 1, 1, 2);
    grid->addWidget(m_importButton, 1, 3);
    grid->addWidget(m_takenCaption, 2, 0);
    grid->addWidget(m_takenTask, 2, 1, 1, 3);
    grid->addWidget(m_workbookButton, 3, 0);
    grid->addWidget(m_workbookCaption, 4, 0);
    grid->addWidget(m_workbookName, 4, 1, 1, 3);
    // Keyboard, mouse and assistive tools all change the checked state.
    connect(m_taskRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setMode(true);
    });
    connect(m_workbookRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setMode(false);
    });
    connect(m_importButton, &QPushButton::clicked, this, [this] { importChosenTask(); });
    connect(m_workbookButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), kWorkbookFileFilter);
        if (!path.isEmpty())
            importWorkbook(path);
    });
    m_taskRadio->setChecked(true);
    setMode(true);
}

void TaskImportPanel::setMode(bool fromTask)
{
    m_taskRadio->setChecked(fromTask);
    m_workbookRadio->setChecked(!fromTask);
    m_workbookButton->setEnabled(!fromTask);
    for (QWidget *w : {static_cast<QWidget *>(m_importButton), static_cast<QWidget *>(m_taskList),
                       static_cast<QWidget *>(m_listCaption), static_cast<QWidget *>(m_takenTask),
                       static_cast<QWidget *>(m_takenCaption)})
        w->setEnabled(fromTask);
}

void TaskImportPanel::load(TaskWizardSession &s)
{
    const bool first = m_session == nullptr;
    m_session = &s;
    m_sourceCaption->setText(s.text(132) + QLatin1Char(':'));
    m_listCaption->setText(s.text(124) + QLatin1Char(':'));
    nameChoice(m_sourceChoice, m_sourceCaption->text());
    nameByCaption(m_listCaption, m_taskList);
    m_importButton->setText(s.text(250));
    m_takenCaption->setText(s.text(222) + QLatin1Char(':'));
    m_workbookButton->setText(s.text(251));
    if (first) {
        m_takenTask->setText(s.text(391));
        m_taskList->clear();
        m_taskList->addItems(importTaskItems(s, nullptr));
        m_taskList->setCurrentIndex(0);
    }
}

bool TaskImportPanel::importChosenTask()
{
    if (!m_session)
        return false;
    if (storeIdentity)
        storeIdentity();
    QString label;
    const Status st = importFromTask(*m_session, m_taskList->currentIndex(), &label);
    if (!st) {
        showWarning(this, st.message());
        return false;
    }
    m_takenTask->setText(label);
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
    m_workbookCaption->setText(m_session->text(144) + QLatin1Char(':'));
    m_workbookName->setText(path);
    return true;
}
