/*
 * Lets the user choose where an import starts from: a file picked in a combo list and taken with
 * one button, or a workbook chosen with another. The constructor builds every widget first, then
 * places them in one of two grid arrangements. caption() sets the texts and refits the buttons to
 * them. The constructor and both radios' toggled handlers all go through chooseSource, which keeps
 * the check marks and the enabled controls in step.
 */
#include "kit/ui/importpanel.h"

#include "frame/ui/accessibility.h"
#include "frame/ui/buttonwidth.h"
#include "frame/ui/elidedlabel.h"
#include "kit/ui/plainlabel.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>

ImportPanel::ImportPanel(Arrangement arrangement, QWidget *parent) : QWidget(parent)
{
    // Created in the order Tab walks them under a heading: the list, the
    // radios, the buttons.
    m_list = new QComboBox(this);
    m_heading = plainLabel(this);
    // The radios' own container. Auto-exclusive radios group by parent, so the two exclude only
    // each other, and each arrangement can place them as one cell.
    m_sourceChoice = new QWidget(this);
    m_fileRadio = new QRadioButton(QStringLiteral("DAT"), m_sourceChoice);
    m_fileRadio->setChecked(true);
    m_workbookRadio = new QRadioButton(QStringLiteral("XLS"), m_sourceChoice);
    m_listCaption = plainLabel(this);
    m_importButton = new QPushButton(this);
    m_sourceCaption = plainLabel(this);
    m_source = plainLabel(this);
    QFont bold = m_source->font();
    bold.setBold(true);
    m_source->setFont(bold);
    m_workbookButton = new QPushButton(this);
    m_workbookCaption = plainLabel(this);
    m_workbook = new ElidedLabel(Qt::ElideMiddle, this);
    // The layout is installed on the container now but left empty; each arrangement adds the
    // radios and decides the spacing.
    auto *radios = new QHBoxLayout(m_sourceChoice);
    radios->setContentsMargins(0, 0, 0, 0);
    if (arrangement == Arrangement::CaptionColumn)
        arrangeInColumn();
    else
        arrangeUnderHeading();

    // The radios react to their state: keyboard, mouse and assistive tools alike.
    connect(m_fileRadio, &QRadioButton::toggled, this, [this](bool on) {
        // Only the radio turned on acts. The exclusive pair also emits toggled(false) for the
        // radio turned off, which would otherwise call chooseSource with the wrong source.
        if (on)
            chooseSource(false);
    });
    connect(m_workbookRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseSource(true);
    });
    // The radios' checked state alone enables nothing, so the controls are set here for the file
    // source that starts checked.
    chooseSource(false);
}

// Caption and controls line by line: the source, the list with its button,
// what was taken, the workbook button, the workbook chosen. Tab walks the
// radios before the list.
void ImportPanel::arrangeInColumn()
{
    m_sourceChoice->layout()->addWidget(m_fileRadio);
    m_sourceChoice->layout()->addWidget(m_workbookRadio);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_heading, 0, 0);
    grid->addWidget(m_sourceChoice, 0, 1, 1, 2);
    grid->addWidget(m_listCaption, 1, 0);
    grid->addWidget(m_list, 1, 1, 1, 2);
    grid->addWidget(m_importButton, 1, 3);
    grid->addWidget(m_sourceCaption, 2, 0);
    grid->addWidget(m_source, 2, 1, 1, 3);
    grid->addWidget(m_workbookButton, 3, 0);
    grid->addWidget(m_workbookCaption, 4, 0);
    grid->addWidget(m_workbook, 4, 1, 1, 3);
    // The list was created first and would otherwise come before the radios in the Tab chain; this
    // moves it after the workbook radio.
    setTabOrder(m_workbookRadio, m_list);
}

// The heading over the list and its button, the radios at the right; under
// the list what was taken: the source, and the workbook last chosen.
void ImportPanel::arrangeUnderHeading()
{
    m_source->setWordWrap(true);
    m_sourceChoice->layout()->setSpacing(10);
    m_sourceChoice->layout()->addWidget(m_fileRadio);
    m_sourceChoice->layout()->addWidget(m_workbookRadio);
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
    panel->addWidget(m_heading, 0, 0, 1, 2, Qt::AlignHCenter);
    panel->addWidget(m_sourceChoice, 0, 2, Qt::AlignRight);
    panel->addWidget(m_listCaption, 1, 0, 1, 3);
    panel->addWidget(m_list, 2, 0);
    panel->addWidget(m_importButton, 2, 1);
    panel->addWidget(m_workbookButton, 2, 2);
    panel->addLayout(source, 3, 0, 1, 3);
    panel->addLayout(workbook, 4, 0, 1, 3);
    // Column 0 stretches, so the list takes the spare width while the buttons keep theirs.
    panel->setColumnStretch(0, 1);
    m_importWidth = 110;
    m_workbookWidth = 130;
    fitButtons();
}

// Each button as wide as designed, and wider where its caption needs it.
void ImportPanel::fitButtons()
{
    const std::pair<QPushButton *, int> buttons[] = {{m_importButton, m_importWidth},
                                                     {m_workbookButton, m_workbookWidth}};
    // caption() runs this again after the texts change, since a width fitted to an empty caption
    // would stay too narrow.
    for (auto [button, designed] : buttons)
        button->setMinimumWidth(buttonWidthFor(button, {button->text()}, designed));
}

void ImportPanel::caption(const QString &heading, const QString &listCaption, const QString &sourceCaption,
                          const QString &importText, const QString &workbookText)
{
    m_heading->setText(heading);
    nameChoice(m_sourceChoice, heading);
    m_listCaption->setText(listCaption);
    nameByCaption(m_listCaption, m_list);
    m_sourceCaption->setText(sourceCaption);
    m_importButton->setText(importText);
    m_workbookButton->setText(workbookText);
    fitButtons();
}

void ImportPanel::chooseSource(bool workbook)
{
    // Checking one radio is what unchecks the other in an exclusive pair. A radio set to the state
    // it already has emits no toggled, so a call coming from a handler does not loop.
    m_fileRadio->setChecked(!workbook);
    m_workbookRadio->setChecked(workbook);
    // The list, its button, its caption and what was taken follow the file source. Only the
    // workbook button follows the other, and the workbook's own labels stay enabled either way.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_importButton, m_list, m_listCaption, m_sourceCaption, m_source})
        w->setEnabled(!workbook);
    m_workbookButton->setEnabled(workbook);
}

void ImportPanel::showSource(const QString &source)
{
    m_source->setText(source);
}

QLabel *ImportPanel::workbookName() const
{
    return m_workbook;
}

QString ImportPanel::shownSource() const
{
    return m_source->text();
}

void ImportPanel::showWorkbook(const QString &caption, const QString &path)
{
    m_workbookCaption->setText(caption);
    // On Windows slashes become backslashes, so "C:/data/a.xlsx" shows as "C:\data\a.xlsx"; on
    // other platforms the path is unchanged.
    const QString whole = QDir::toNativeSeparators(path);
    m_workbook->setWholeText(whole);
    m_workbook->setToolTip(whole);
    m_workbook->setAccessibleName(whole);
}
