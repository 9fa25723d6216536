/*
 * Builds a panel that takes a database or a supplement either from an entry chosen in a combo list
 * or from a workbook, and shows what was taken. The constructor creates and lays out the widgets,
 * and caption fills in their texts afterwards. Two radio buttons drive chooseSource, which keeps
 * their checks in step and enables only the chosen source's controls. After an import, showSource
 * reports the source taken and showWorkbook reports the workbook path.
 */
#include "dbsi/ui/importpanel.h"

#include "dbsi/ui/wizardpagelayout.h"
#include "frame/ui/accessibility.h"
#include "frame/ui/elidedlabel.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using wizardlayout::plainLabel;

ImportPanel::ImportPanel(bool supplement, QWidget *parent) : QWidget(parent)
{
    // For a supplement panel every object name gets the prefix "a", so "cbImport" becomes
    // "acbImport" and two panels on one page keep distinct names.
    const QString a = supplement ? QStringLiteral("a") : QString();
    setObjectName(a + QStringLiteral("pnlImp"));
    // Created in the order Tab walks them: the list, the radios, the buttons.
    list = new QComboBox(this);
    list->setObjectName(a + QStringLiteral("cbImport"));
    m_heading = plainLabel(this, a + QStringLiteral("Label3_1"));
    m_sourceChoice = new QWidget(this);
    m_sourceChoice->setObjectName(a + QStringLiteral("sourceChoice"));
    m_fileRadio = new QRadioButton(QStringLiteral("DAT"), m_sourceChoice);
    m_fileRadio->setObjectName(a + QStringLiteral("RB_1"));
    // The file radio is checked before the toggled connections exist, so no handler runs here; the
    // call at the end of the constructor sets the enabled states instead.
    m_fileRadio->setChecked(true);
    m_workbookRadio = new QRadioButton(QStringLiteral("XLS"), m_sourceChoice);
    m_workbookRadio->setObjectName(a + QStringLiteral("RB_2"));
    m_listCaption = plainLabel(this, a + QStringLiteral("Label4_1"));
    m_listCaption->setBuddy(list);
    importButton = new QPushButton(this);
    importButton->setObjectName(a + QStringLiteral("btnImport"));
    importButton->setAutoDefault(false);
    m_sourceCaption = plainLabel(this, a + QStringLiteral("Label5_1"));
    m_source = plainLabel(this, a + QStringLiteral("staticBase"), true);
    // The source taken is shown in bold so it stands out from its caption.
    QFont bold = m_source->font();
    bold.setBold(true);
    m_source->setFont(bold);
    workbookButton = new QPushButton(this);
    workbookButton->setObjectName(a + QStringLiteral("btnLoadOutData"));
    workbookButton->setAutoDefault(false);
    m_workbookCaption = plainLabel(this, a + QStringLiteral("Label_ex1"));
    // The workbook path is shortened in its middle when the panel is too narrow; showWorkbook
    // keeps the whole path elsewhere.
    m_workbook = new ElidedLabel(a + QStringLiteral("Label_ex2"), Qt::ElideMiddle, this);

    // The heading over the list and its button, the radios at the right;
    // under the list what was taken: the source, and the workbook last chosen.
    auto *radios = new QHBoxLayout(m_sourceChoice);
    radios->setContentsMargins(0, 0, 0, 0);
    radios->setSpacing(10);
    radios->addWidget(m_fileRadio);
    radios->addWidget(m_workbookRadio);
    auto *source = new QHBoxLayout;
    source->setSpacing(6);
    source->addWidget(m_sourceCaption, 0, Qt::AlignTop);
    source->addWidget(m_source, 1);
    auto *workbook = new QHBoxLayout;
    workbook->setSpacing(6);
    workbook->addWidget(m_workbookCaption);
    workbook->addWidget(m_workbook, 1);
    auto *panel = new QGridLayout(this);
    panel->setContentsMargins(2, 0, 4, 0);
    panel->setHorizontalSpacing(10);
    panel->setVerticalSpacing(2);
    // The heading spans the list and import-button columns; the radios sit over the workbook
    // button's column.
    panel->addWidget(m_heading, 0, 0, 1, 2, Qt::AlignHCenter);
    panel->addWidget(m_sourceChoice, 0, 2, Qt::AlignRight);
    panel->addWidget(m_listCaption, 1, 0, 1, 3);
    panel->addWidget(list, 2, 0);
    panel->addWidget(importButton, 2, 1);
    panel->addWidget(workbookButton, 2, 2);
    panel->addLayout(source, 3, 0, 1, 3);
    panel->addLayout(workbook, 4, 0, 1, 3);
    // Only column 0 stretches, so the list takes the spare width while both buttons keep their
    // minimum widths.
    panel->setColumnStretch(0, 1);
    importButton->setMinimumWidth(110);
    workbookButton->setMinimumWidth(130);

    // The radios react to their state: keyboard, mouse and assistive tools alike.
    connect(m_fileRadio, &QRadioButton::toggled, this, [this](bool on) {
        // The radio being unchecked also emits toggled(false), which is ignored, so each switch
        // runs chooseSource once.
        if (on)
            chooseSource(false);
    });
    connect(m_workbookRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseSource(true);
    });
    chooseSource(false);
}

void ImportPanel::caption(const QString &heading, const QString &listCaption, const QString &sourceCaption,
                          const QString &noSource, const QString &importText, const QString &workbookText)
{
    m_heading->setText(heading);
    nameChoice(m_sourceChoice, heading);
    m_listCaption->setText(listCaption);
    m_sourceCaption->setText(sourceCaption);
    // noSource is the text shown until showSource reports an import.
    m_source->setText(noSource);
    importButton->setText(importText);
    workbookButton->setText(workbookText);
}

void ImportPanel::chooseSource(bool workbook)
{
    // Setting both radios lets direct calls move the check too; setChecked with a state a radio
    // already has emits nothing, so the handler does not recurse.
    m_fileRadio->setChecked(!workbook);
    m_workbookRadio->setChecked(workbook);
    // In workbook mode the list, its caption, the import button and the source line are disabled,
    // and only the workbook button is enabled; file mode is the reverse.
    for (QWidget *w : std::initializer_list<QWidget *>{importButton, list, m_listCaption, m_sourceCaption, m_source})
        w->setEnabled(!workbook);
    workbookButton->setEnabled(workbook);
}

void ImportPanel::showSource(const QString &source)
{
    m_source->setText(source);
}

void ImportPanel::showWorkbook(const QString &caption, const QString &path)
{
    m_workbookCaption->setText(caption);
    // On Windows a path such as "C:/x/y.xls" is shown as "C:\x\y.xls". The tooltip and the
    // accessible name keep the whole path even when the label elides it.
    const QString whole = QDir::toNativeSeparators(path);
    m_workbook->setWholeText(whole);
    m_workbook->setToolTip(whole);
    m_workbook->setAccessibleName(whole);
}
