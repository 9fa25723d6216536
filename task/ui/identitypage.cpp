#include "task/ui/identitypage.h"

#include "task/ui/importpanel.h"
#include "task/ui/numericedit.h"
#include "task/wizardsession.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TaskIdentityPage::TaskIdentityPage(QWidget *parent)
    : TaskWizardPage(parent), staticShifr_1(new QLabel(this)), staticName_1(new QLabel(this)),
      txtName(new QLineEdit(this)), pnlImort(new QWidget(this))
{
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(70);
    pnlImort->setObjectName(QStringLiteral("pnlImort"));
    pnlImort->setLayout(new QVBoxLayout);
}

void TaskIdentityPage::load(TaskWizardSession &s)
{
    if (!m_built) {
        m_built = true;
        txtShifr = createNumericEdit(QStringLiteral("txtShifr"), s, true, this);
        connect(txtShifr, &QLineEdit::textEdited, txtShifr, [this](const QString &t) {
            const int caret = txtShifr->cursorPosition();
            txtShifr->setText(t.toUpper());
            txtShifr->setCursorPosition(caret);
        });
        auto *layout = new QVBoxLayout(this);
        auto *form = new QFormLayout;
        form->setHorizontalSpacing(46);
        form->addRow(staticShifr_1, txtShifr);
        form->addRow(staticName_1, txtName);
        txtShifr->setFixedWidth(90);
        // New tasks and corrections show the fields lower on the page; the
        // import mode keeps them at the top, above its panel.
        if (s.mode != TaskWizardMode::ImportTask)
            layout->addSpacing(100);
        layout->addLayout(form);
        layout->addWidget(pnlImort);
        pnlImort->setVisible(s.mode == TaskWizardMode::ImportTask);
        layout->addStretch(1);
        staticShifr_1->setText(s.text(85) + QStringLiteral(":"));
        staticName_1->setText(s.text(75) + QStringLiteral(":"));
        txtShifr->setEnabled(s.mode != TaskWizardMode::EditTask);
        if (s.mode == TaskWizardMode::ImportTask) {
            auto *panel = new TaskImportPanel(pnlImort);
            panel->storeIdentity = [this, &s] { store(s); };
            pnlImort->layout()->addWidget(panel);
        }
    }
    if (auto *panel = pnlImort->findChild<TaskImportPanel *>())
        panel->load(s);
    txtShifr->setText(s.input.identity.Code);
    txtName->setText(s.input.identity.Name);
}

void TaskIdentityPage::store(TaskWizardSession &s)
{
    s.input.identity.Code = txtShifr->text().toUpper();
    s.input.identity.Name = txtName->text();
}

QWidget *TaskIdentityPage::firstFocus() const
{
    return txtShifr && txtShifr->isEnabled() ? static_cast<QWidget *>(txtShifr) : txtName;
}
