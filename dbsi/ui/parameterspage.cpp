#include "dbsi/ui/parameterspage.h"

#include "dbsi/ui/wizardpagelayout.h"

#include "dbsi/dbsifile.h"
#include "dbsi/ui/fieldkeyfilter.h"
#include "dbsi/ui/importpanel.h"
#include "kit/numtext.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
using wizardlayout::plainLabel;

QComboBox *unitBox(QWidget *parent, const char *name)
{
    auto *cb = new QComboBox(parent);
    cb->setObjectName(QString::fromLatin1(name));
    cb->setMinimumWidth(122);
    return cb;
}

// A field as wide as its longest entry in the current font.
QLineEdit *field(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(maxLength + 1, QLatin1Char('0'))) + 12);
    return e;
}

// A row of captions and entries, pushed to the left.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets, int gap)
{
    auto *r = new QHBoxLayout;
    r->setSpacing(gap);
    for (QWidget *w : widgets)
        r->addWidget(w);
    r->addStretch(1);
    return r;
}
} // namespace

ParametersPage::ParametersPage(QChar separator, QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("gbWindow_2"));
    headingArea = new HeadingLines(0, HeadingLines::Shape::OneColumn, this);
    headingArea->setObjectName(QStringLiteral("headingArea_2"));

    m_moneyLabel = plainLabel(this, QStringLiteral("_Label3"));
    moneyUnitBox = unitBox(this, "Unit_0");
    m_timeLabel = plainLabel(this, QStringLiteral("Label30"));
    timeUnitBox = unitBox(this, "Unit_1");
    m_countLabel = plainLabel(this, QStringLiteral("Lm"));
    countEdit = field(this, "txtM", 4);
    thresholdLabel = plainLabel(this, QStringLiteral("Lpor"), true);
    thresholdLabel->setFixedWidth(420); // the caption is fitted to this width
    thresholdEdit = field(this, "txtPor", 6);
    // Each entry is named by its caption for assistive tools.
    m_moneyLabel->setBuddy(moneyUnitBox);
    m_timeLabel->setBuddy(timeUnitBox);
    m_countLabel->setBuddy(countEdit);
    thresholdLabel->setBuddy(thresholdEdit);
    FieldKeyFilter::install(countEdit, FieldKeyFilter::Count);
    FieldKeyFilter::install(thresholdEdit, FieldKeyFilter::Ratio, separator);

    databaseImportPanel = new ImportPanel(false, this);
    supplementImportPanel = new ImportPanel(true, this);
    for (ImportPanel *p : {databaseImportPanel, supplementImportPanel})
        p->hide();

    auto *units = row({m_moneyLabel, moneyUnitBox}, 10);
    units->insertSpacing(2, 10);
    units->insertWidget(3, m_timeLabel);
    units->insertWidget(4, timeUnitBox);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(10, 4, 10, 4);
    page->setSpacing(6);
    page->addWidget(headingArea);
    page->addLayout(units);
    page->addLayout(row({m_countLabel, countEdit}, 15));
    page->addLayout(row({thresholdLabel, thresholdEdit}, 10));
    page->addStretch(1);
    page->addWidget(databaseImportPanel);
    page->addWidget(supplementImportPanel);
}

void ParametersPage::caption(const QString &moneyCaption, const QString &timeCaption, const QString &countCaption,
                             const QStringList &moneyUnits, const QStringList &timeUnits)
{
    m_moneyLabel->setText(moneyCaption);
    m_timeLabel->setText(timeCaption);
    m_countLabel->setText(countCaption);
    moneyUnitBox->clear();
    moneyUnitBox->addItems(moneyUnits);
    moneyUnitBox->setCurrentIndex(-1);
    timeUnitBox->clear();
    timeUnitBox->addItems(timeUnits);
    timeUnitBox->setCurrentIndex(-1);
}

void ParametersPage::showInputsFor(int taskType)
{
    m_timeLabel->setVisible(taskType != 1);
    timeUnitBox->setVisible(taskType != 1);
    const bool threshold = taskType == 1 || taskType >= 5;
    thresholdLabel->setVisible(threshold);
    thresholdEdit->setVisible(threshold);
    const bool count = taskType != 2 && taskType != 5;
    m_countLabel->setVisible(count);
    countEdit->setVisible(count);
}

void ParametersPage::showUnitsAndCount(const DbsiHeader &h)
{
    moneyUnitBox->setCurrentIndex(h.MoneyUnit.isEmpty() ? -1 : moneyUnitBox->findText(h.MoneyUnit, Qt::MatchFixedString));
    timeUnitBox->setCurrentIndex(h.TimeUnit.isEmpty() ? -1 : timeUnitBox->findText(h.TimeUnit, Qt::MatchExactly));
    countEdit->setText(QString::number(h.RecordCount));
}

void ParametersPage::showHeader(const DbsiHeader &h, QChar separator)
{
    showUnitsAndCount(h);
    thresholdEdit->setText(numtext::formatGeneral(h.ThresholdRatio, separator));
}

void ParametersPage::viewOnly()
{
    for (QWidget *w : std::initializer_list<QWidget *>{moneyUnitBox, timeUnitBox, countEdit, thresholdEdit})
        w->setEnabled(false);
}
