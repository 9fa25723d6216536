/*
 * Lets the user pick which investment variants the solution view will show. openVariantChoice
 * reads only the task to learn its variant count, and VariantChoiceWindow keeps one flag per box
 * in m_flags, updated by each box and by the all box. OK passes those flags to openSolutionView
 * and closes the window only when a view opened.
 */
#include "views/ui/variantchoice.h"

#include "frame/programcontext.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowkeys.h"
#include "views/ui/solutionwindow.h"
#include "views/viewfiles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kBoxes = 16;
constexpr int kFirstRow = 10;
} // namespace

// m_flags always has 16 entries, all true at start. Boxes beyond variantCount are hidden but stay
// ticked, so their flags stay true.
VariantChoiceWindow::VariantChoiceWindow(const ProgramContext &context, const QString &taskStem, int variantCount,
                                         QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_context(context), m_taskStem(taskStem), m_flags(kBoxes, true)
{
    // The window deletes itself when closed, so the pointer openVariantChoice returns must not be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    const ProgramContext &s = context;
    setWindowTitle(s.text(139));
    auto *grid = new QGridLayout(this);
    for (int k = 0; k < kBoxes; ++k) {
        // Boxes 0..9 take grid rows 0 and 1, the rest rows 2 and 3; e.g. k = 12 goes to column 2
        // under the label 13.
        const int row = k < kFirstRow ? 0 : 2;
        const int col = k < kFirstRow ? k : k - kFirstRow;
        auto *number = new QLabel(QString::number(k + 1), this);
        number->setAlignment(Qt::AlignCenter);
        auto *box = new QCheckBox(this);
        box->setChecked(true);
        box->setAccessibleName(QString::number(k + 1));
        grid->addWidget(number, row, col, Qt::AlignHCenter);
        grid->addWidget(box, row + 1, col, Qt::AlignHCenter);
        number->setVisible(k < variantCount);
        box->setVisible(k < variantCount);
        connect(box, &QCheckBox::toggled, this, [this, k](bool on) { m_flags[k] = on; });
        m_boxes << box;
    }
    // The grid keeps the place of every box, shown or not.
    for (int c = 0; c < kFirstRow; ++c)
        grid->setColumnMinimumWidth(c, 24);
    m_all = new QCheckBox(s.text(104), this);
    m_all->setChecked(true);
    // The second group reaches only column 5 (k = 15), so the all box fits in columns 7 to 9 of
    // row 3.
    grid->addWidget(m_all, 3, 7, 1, 3);
    connect(m_all, &QCheckBox::clicked, this, [this](bool on) {
        for (QCheckBox *box : m_boxes)
            box->setChecked(on);
        m_flags = QList<bool>(kBoxes, on);
    });
    m_ok = new QPushButton(QStringLiteral("ОК"), this);
    m_ok->setDefault(true);
    grid->addWidget(m_ok, 4, 0, 1, kFirstRow, Qt::AlignHCenter);
    connect(m_ok, &QPushButton::clicked, this, &VariantChoiceWindow::okClicked);
}

VariantChoiceWindow *openVariantChoice(const ProgramContext &s, const QString &taskStem)
{
    const ViewFileContext context{s.ProgramDir, s.LanguageSuffix, &s.Shell};
    const Result<ViewFiles> files = loadViewFiles(context, taskStem, ViewFileSet::TaskOnly);
    if (!files) {
        showError(mainWindow(), files.message());
        return nullptr;
    }
    auto *w = new VariantChoiceWindow(s, taskStem, files->Task.Header.VariantCount);
    // Not modal: the main window and the views stay usable beside it.
    applyWindowKeys(w);
    w->show();
    centreOverMainWindow(w);
    return w;
}

void VariantChoiceWindow::okClicked()
{
    // A view that cannot open has shown why; the choice stays open.
    if (openSolutionView(m_context, m_taskStem, m_flags))
        close();
}
