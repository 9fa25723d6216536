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
    Label21 = new QLabel(this);
    m_sourceChoice = new QWidget(this);
    m_sourceChoice->setObjectName(QStringLiteral("sourceChoice"));
    auto *sources = new QHBoxLayout(m_sourceChoice);
    sources->setContentsMargins(0, 0, 0, 0);
    RB_1 = new QRadioButton(QStringLiteral("DAT"), m_sourceChoice);
    RB_1->setObjectName(QStringLiteral("RB_1"));
    RB_2 = new QRadioButton(QStringLiteral("XLS"), m_sourceChoice);
    RB_2->setObjectName(QStringLiteral("RB_2"));
    sources->addWidget(RB_1);
    sources->addWidget(RB_2);
    Label18 = new QLabel(this);
    cbImport = new QComboBox(this);
    cbImport->setObjectName(QStringLiteral("cbImport"));
    btnImport = new QPushButton(this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    StaticText1 = new QLabel(this);
    staticTask = new QLabel(this);
    staticTask->setObjectName(QStringLiteral("staticTask"));
    QFont bold = staticTask->font();
    bold.setBold(true);
    staticTask->setFont(bold);
    btnLoadOutData = new QPushButton(this);
    btnLoadOutData->setObjectName(QStringLiteral("btnLoadOutData"));
    Label_ex1 = new QLabel(this);
    Label_ex2 = new QLabel(this);
    Label_ex2->setObjectName(QStringLiteral("Label_ex2"));
    grid->addWidget(Label21, 0, 0);
    grid->addWidget(m_sourceChoice, 0, 1, 1, 2);
    grid->addWidget(Label18, 1, 0);
    grid->addWidget(cbImport, 1, 1, 1, 2);
    grid->addWidget(btnImport, 1, 3);
    grid->addWidget(StaticText1, 2, 0);
    grid->addWidget(staticTask, 2, 1, 1, 3);
    grid->addWidget(btnLoadOutData, 3, 0);
    grid->addWidget(Label_ex1, 4, 0);
    grid->addWidget(Label_ex2, 4, 1, 1, 3);
    // Keyboard, mouse and assistive tools all change the checked state.
    connect(RB_1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setMode(true);
    });
    connect(RB_2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setMode(false);
    });
    connect(btnImport, &QPushButton::clicked, this, [this] { importChosenTask(); });
    connect(btnLoadOutData, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), kWorkbookFileFilter);
        if (!path.isEmpty())
            importWorkbook(path);
    });
    RB_1->setChecked(true);
    setMode(true);
}

void TaskImportPanel::setMode(bool fromTask)
{
    RB_1->setChecked(fromTask);
    RB_2->setChecked(!fromTask);
    btnLoadOutData->setEnabled(!fromTask);
    for (QWidget *w : {static_cast<QWidget *>(btnImport), static_cast<QWidget *>(cbImport),
                       static_cast<QWidget *>(Label18), static_cast<QWidget *>(staticTask),
                       static_cast<QWidget *>(StaticText1)})
        w->setEnabled(fromTask);
}

void TaskImportPanel::load(TaskWizardSession &s)
{
    const bool first = m_session == nullptr;
    m_session = &s;
    Label21->setText(s.text(132) + QLatin1Char(':'));
    Label18->setText(s.text(124) + QLatin1Char(':'));
    nameChoice(m_sourceChoice, Label21->text());
    nameByCaption(Label18, cbImport);
    btnImport->setText(s.text(250));
    StaticText1->setText(s.text(222) + QLatin1Char(':'));
    btnLoadOutData->setText(s.text(251));
    if (first) {
        staticTask->setText(s.text(391));
        cbImport->clear();
        cbImport->addItems(importTaskItems(s, nullptr));
        cbImport->setCurrentIndex(0);
    }
}

bool TaskImportPanel::importChosenTask()
{
    if (!m_session)
        return false;
    if (storeIdentity)
        storeIdentity();
    QString label;
    const Status st = importFromTask(*m_session, cbImport->currentIndex(), &label);
    if (!st) {
        showWarning(this, st.message());
        return false;
    }
    staticTask->setText(label);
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
    Label_ex1->setText(m_session->text(144) + QLatin1Char(':'));
    Label_ex2->setText(path);
    return true;
}
