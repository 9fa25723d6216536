/*
 * Builds a dialog-style window that gathers statistics criteria and hands them by value to
 * openStatisticsView. Ten probability boxes, all ticked at start, are copied into
 * m_criteria.ShowProbability by probabilityToggled, and the box beside them sets all ten at once.
 * Only risk-variation tasks get the row of four criterion buttons and the parameter box for
 * threshold and risk level, which starts hidden and which chooseCriterion shows and relabels.
 * okClicked parses the threshold when the criterion is not 0, stores the result and closes the
 * window only if the view opened.
 */
#include "stats/ui/criteriawindow.h"

#include "frame/programcontext.h"
#include "kit/numtext.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowkeys.h"
#include "kit/ui/keyrulefield.h"
#include "kit/numtext.h"
#include "stats/statisticsbuilder.h"
#include "stats/ui/statisticsview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// k runs from 1 to 10 and gives the decimal-comma caption of k/10: 3 gives "0,3", and 10 gives
// "1,0" rather than "0,10".
QString probabilityCaption(int k) { return k == 10 ? QStringLiteral("1,0") : QStringLiteral("0,%1").arg(k); }
} // namespace

CriteriaWindow::CriteriaWindow(const ProgramContext &context, const QString &taskStem, const TaskHeader &task,
                               const StatisticsHeader &stat, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_context(context), m_taskStem(taskStem), m_task(task), m_stat(stat)
{
    // Closing the window deletes it, so the pointer that openCriteriaWindow returns must not be
    // used after the window is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    const ProgramContext &s = context;
    setWindowTitle(s.text(994));
    // When this is false, none of the criterion or parameter widgets exist and m_parameters stays
    // null, which chooseCriterion checks before touching them.
    m_riskVariation = statisticsClassOf(task) == StatisticsClass::RiskVariation;

    auto *outer = new QVBoxLayout(this);
    auto *prompt = new QLabel(s.text(209) + QStringLiteral(":"), this);
    prompt->setWordWrap(true);
    prompt->setAlignment(Qt::AlignCenter);
    outer->addWidget(prompt);

    auto *grid = new QGridLayout;
    // Column k-1 holds the caption above its box, so m_boxes[0..9] line up with probabilities
    // 0,1..1,0 and with the ShowProbability indexes used in probabilityToggled.
    for (int k = 1; k <= 10; ++k) {
        auto *caption = new QLabel(probabilityCaption(k), this);
        caption->setAlignment(Qt::AlignCenter);
        auto *box = new QCheckBox(this);
        box->setChecked(true);
        box->setAccessibleName(probabilityCaption(k));
        connect(box, &QCheckBox::toggled, this, &CriteriaWindow::probabilityToggled);
        grid->addWidget(caption, 0, k - 1, Qt::AlignCenter);
        grid->addWidget(box, 1, k - 1, Qt::AlignCenter);
        m_boxes << box;
    }
    m_all = new QCheckBox(s.text(104), this);
    m_all->setChecked(true);
    // Only a click on the box itself ticks or clears all ten.
    connect(m_all, &QCheckBox::clicked, this, &CriteriaWindow::allToggled);
    grid->addWidget(m_all, 1, 10);
    outer->addLayout(grid);

    if (m_riskVariation) {
        auto *criterionPrompt = new QLabel(s.text(125) + QStringLiteral(":"), this);
        criterionPrompt->setAlignment(Qt::AlignCenter);
        outer->addWidget(criterionPrompt);
        auto *row = new QHBoxLayout;
        auto *group = new QButtonGroup(this);
        // The descriptions are indexed by criterion number. The loop order 1, 2, 3, 0 puts the
        // no-criterion choice last on screen. Each button's group id is its criterion number, so
        // idClicked hands chooseCriterion the criterion directly.
        const int descriptions[] = {24, 324, 325, 326};
        for (int c : {1, 2, 3, 0}) {
            auto *box = new QGroupBox(this);
            auto *inner = new QVBoxLayout(box);
            auto *text = new QLabel(s.text(descriptions[c]), box);
            text->setWordWrap(true);
            text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            text->setMinimumHeight(text->fontMetrics().lineSpacing() * 8);
            inner->addWidget(text);
            auto *button = new QRadioButton(box);
            button->setAccessibleName(s.text(descriptions[c]));
            inner->addWidget(button, 0, Qt::AlignHCenter);
            group->addButton(button, c);
            // The box of criterion 0 gets stretch 0 and the other three get stretch 1, so only
            // criteria 1 to 3 share the spare width.
            row->addWidget(box, c == 0 ? 0 : 1);
        }
        // The buttons are looked up by id, so m_criterionButtons[c] is criterion c even though
        // they were created in the order 1, 2, 3, 0.
        m_criterionButtons.resize(4);
        for (int c = 0; c < 4; ++c)
            m_criterionButtons[c] = qobject_cast<QRadioButton *>(group->button(c));
        // Criterion 0 starts selected, which matches the parameter box being hidden further down.
        m_criterionButtons[0]->setChecked(true);
        connect(group, &QButtonGroup::idClicked, this, &CriteriaWindow::chooseCriterion);
        outer->addLayout(row);

        m_parameters = new QGroupBox(this);
        auto *pl = new QGridLayout(m_parameters);
        m_heading = new QLabel(m_parameters);
        m_heading->setAlignment(Qt::AlignCenter);
        pl->addWidget(m_heading, 0, 0, 1, 6);
        m_thresholdLabel = new QLabel(m_parameters);
        m_thresholdLabel->setWordWrap(true);
        m_thresholdLabel->setFixedWidth(182);
        m_thresholdLabel->setMinimumHeight(m_thresholdLabel->fontMetrics().lineSpacing() * 3);
        pl->addWidget(m_thresholdLabel, 1, 0);
        m_threshold = new QLineEdit(m_parameters);
        m_threshold->setMaxLength(12);
        // A number with the user's separator, any character typed.
        setFieldKeyRule(m_threshold, {}, numberForm(m_context.decimalSeparator(), m_context.GroupSeparator));
        m_threshold->setFixedWidth(81);
        m_threshold->setStyleSheet(QStringLiteral("background-color: #87ceeb;"));
        m_thresholdLabel->setBuddy(m_threshold);
        pl->addWidget(m_threshold, 2, 0);
        auto *riskLabel = new QLabel(s.text(93), m_parameters);
        riskLabel->setAlignment(Qt::AlignCenter);
        pl->addWidget(riskLabel, 1, 1, 1, 5);
        auto *risks = new QButtonGroup(this);
        // Button ids are levels 1 to 5, labelled "0,1" to "0,5"; m_riskButtons[level-1] holds
        // level's button.
        for (int level = 1; level <= 5; ++level) {
            auto *b = new QRadioButton(QStringLiteral("0,%1").arg(level), m_parameters);
            risks->addButton(b, level);
            pl->addWidget(b, 2, level);
            m_riskButtons << b;
        }
        // Level 2 shows as selected, but m_criteria.RiskLevel is written only when a button is
        // clicked, so until then it keeps the initial value that StatisticsCriteria gives it.
        m_riskButtons[1]->setChecked(true);
        connect(risks, &QButtonGroup::idClicked, this, [this](int level) { m_criteria.RiskLevel = level; });
        outer->addWidget(m_parameters);
        m_parameters->hide();
    }

    // The default button lets Enter in the threshold field trigger okClicked.
    m_ok = new QPushButton(QStringLiteral("ОК"), this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CriteriaWindow::okClicked);
    outer->addWidget(m_ok, 0, Qt::AlignHCenter);
    setMinimumWidth(638);
}

CriteriaWindow *openCriteriaWindow(const ProgramContext &s, const QString &taskStem)
{
    // The statistics header is read only after the task header has been read; the first failure
    // shows its message, and no window is created.
    const auto task = readStatisticsTaskHeader(taskStem, s.Shell);
    if (!task) {
        showError(mainWindow(), task.message());
        return nullptr;
    }
    const auto stat = readStatisticsHeader(statisticsPathOfStem(taskStem), s.Shell);
    if (!stat) {
        showError(mainWindow(), stat.message());
        return nullptr;
    }
    auto *w = new CriteriaWindow(s, taskStem, *task, *stat);
    // Not modal: the main window and the views stay usable beside it.
    applyWindowKeys(w);
    w->show();
    centreOverMainWindow(w);
    return w;
}

// The criterion is stored even when there is no parameter box. For c from 1 to 3, the heading ends
// in the number, as in " 2:". The unit is MoneyUnit for Objective 1 and MoneyUnit/TimeUnit
// otherwise, and texts[c-1] names the threshold.
void CriteriaWindow::chooseCriterion(int c)
{
    m_criteria.Criterion = c;
    if (!m_parameters)
        return;
    if (c == 0) {
        m_parameters->hide();
        return;
    }
    const ProgramContext &s = m_context;
    m_heading->setText(s.text(213) + QStringLiteral(" %1:").arg(c));
    const QString unit = m_task.Objective == 1 ? m_stat.MoneyUnit
                                               : m_stat.MoneyUnit + QStringLiteral("/") + m_stat.TimeUnit;
    static const int texts[] = {354, 364, 355};
    const QString name = s.text(texts[c - 1]);
    // The ratio of criterion 2 carries no unit.
    m_thresholdLabel->setText(c == 2 ? name : name + QStringLiteral(" (") + unit + QStringLiteral(")"));
    m_parameters->show();
    m_threshold->setFocus();
}

// All ten flags are rebuilt from the boxes, whichever box changed, so ShowProbability always
// mirrors the ten boxes.
void CriteriaWindow::probabilityToggled()
{
    for (int k = 0; k < 10; ++k)
        m_criteria.ShowProbability[size_t(k)] = m_boxes[k]->isChecked();
}

// Each setChecked that changes a box fires toggled and so calls probabilityToggled. The final call
// covers the case where no box changed state.
void CriteriaWindow::allToggled(bool on)
{
    for (QCheckBox *b : m_boxes)
        b->setChecked(on);
    probabilityToggled();
}

// Works on a copy, so a threshold that fails to parse leaves m_criteria as it was. The field is
// cleared and gets the focus. Criterion 0 resets the threshold to 0, so a value left over from an
// earlier criterion is not passed on.
void CriteriaWindow::okClicked()
{
    StatisticsCriteria c = m_criteria;
    if (c.Criterion != 0) {
        const auto value = numtext::parseReal(m_threshold->text(), m_context.decimalSeparator());
        if (!value) {
            m_threshold->clear();
            m_threshold->setFocus();
            return;
        }
        c.Threshold = *value;
    } else {
        c.Threshold = 0;
    }
    m_criteria = c;
    // A view that cannot open has shown why; the window stays open.
    if (openStatisticsView(m_context, m_taskStem, c))
        close();
}
