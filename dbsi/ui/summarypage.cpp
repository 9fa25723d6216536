#include "dbsi/ui/summarypage.h"

#include "dbsi/ui/wizardpagelayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using wizardlayout::plainLabel;

} // namespace

SummaryPage::SummaryPage(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("gbWindow_6"));
    title = plainLabel(this, QStringLiteral("Label1_6"));
    title->setAlignment(Qt::AlignHCenter);
    headingArea = new HeadingLines(7, HeadingLines::Shape::OneColumn, this);
    headingArea->setObjectName(QStringLiteral("headingArea_6"));

    static const char *captions[kLines] = {"Label12", "Label6_6", "Label6", "_Label1", "Label8_6",
                                           "Label11_6", "Ldop_6", "Label12_6", "Label10_6"};
    static const char *values[kLines] = {"regloc_6", "money_6", "time_6", "Por_6", "M_6",
                                         "M_66", "ndop_6", "rasp_6a", "date_66"};
    auto *lines = new QGridLayout;
    lines->setHorizontalSpacing(10);
    lines->setVerticalSpacing(4);
    for (int i = 0; i < kLines; ++i) {
        caption[i] = plainLabel(this, QString::fromLatin1(captions[i]));
        value[i] = plainLabel(this, QString::fromLatin1(values[i]));
        lines->addWidget(caption[i], i, 0);
        lines->addWidget(value[i], i, 1);
    }
    lines->setColumnStretch(1, 1);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 8, 10, 4);
    page->setSpacing(4);
    page->addWidget(title);
    page->addWidget(headingArea);
    page->addLayout(lines);
    page->addStretch(1);
}
