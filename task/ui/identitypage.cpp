/*
 * The identity page edits the task's code and name and, in the import mode, holds a
 * TaskImportPanel below them. The constructor makes the captions, the name edit and the import
 * place. The code edit is made on the first load because its numeric rule needs the session. The
 * panel's storeIdentity callback runs this page's store, so an import sees the code and name typed
 * so far.
 */
#include "task/ui/identitypage.h"

#include "kit/ui/keyrulefield.h"
#include "task/ui/importpanel.h"
#include "task/wizardsession.h"
#include "task/wizardvariants.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TaskIdentityPage::TaskIdentityPage(QWidget *parent)
    : TaskWizardPage(parent), m_codeCaption(new QLabel(this)), m_nameCaption(new QLabel(this)),
      m_nameEdit(new QLineEdit(this)), m_importPlace(new QWidget(this))
{
    // The name is limited to 70 characters.
    m_nameEdit->setMaxLength(70);
    setFieldKeyRule(m_nameEdit, {}); // any character typed; a paste keeps to the paste rule
    m_importPlace->setLayout(new QVBoxLayout);
}

void TaskIdentityPage::load(TaskWizardSession &s)
{
    if (!m_built) {
        m_built = true;
        m_codeEdit = numericEdit(numericField(TaskIdentityField::Code), s);
        auto *layout = new QVBoxLayout(this);
        auto *form = new QFormLayout;
        form->setHorizontalSpacing(46);
        form->addRow(m_codeCaption, m_codeEdit);
        form->addRow(m_nameCaption, m_nameEdit);
        m_codeEdit->setFixedWidth(90);
        // New tasks and corrections show the fields lower on the page; the
        // import mode keeps them at the top, above its panel.
        if (s.mode != TaskWizardMode::ImportTask)
            layout->addSpacing(100);
        layout->addLayout(form);
        layout->addWidget(m_importPlace);
        m_importPlace->setVisible(s.mode == TaskWizardMode::ImportTask);
        layout->addStretch(1);
        m_codeCaption->setText(s.text(85) + QStringLiteral(":"));
        m_nameCaption->setText(s.text(75) + QStringLiteral(":"));
        // In the edit mode the code cannot be changed; firstFocus then moves to the name.
        m_codeEdit->setEnabled(s.mode != TaskWizardMode::EditTask);
        if (s.mode == TaskWizardMode::ImportTask) {
            auto *panel = new TaskImportPanel(m_importPlace);
            // The lambda holds s by reference, so the session must outlive the panel.
            panel->storeIdentity = [this, &s] { store(s); };
            m_importPlace->layout()->addWidget(panel);
        }
    }
    // findChild finds a panel only in the import mode, and it is then refreshed on every load.
    if (auto *panel = m_importPlace->findChild<TaskImportPanel *>())
        panel->load(s);
    m_codeEdit->setText(s.input.identity.Code);
    m_nameEdit->setText(s.input.identity.Name);
}

void TaskIdentityPage::store(TaskWizardSession &s)
{
    // The code is stored in capitals whatever the edit holds, so "ab12" becomes "AB12".
    s.input.identity.Code = m_codeEdit->text().toUpper();
    s.input.identity.Name = m_nameEdit->text();
}

QWidget *TaskIdentityPage::firstFocus(const TaskWizardSession &) const
{
    // Before the first load m_codeEdit is null, so focus falls to the name edit.
    return m_codeEdit && m_codeEdit->isEnabled() ? static_cast<QWidget *>(m_codeEdit) : m_nameEdit;
}

QWidget *TaskIdentityPage::controlAt(const Failure &failure) const
{
    if (const auto field = failure.fieldOf<TaskIdentityField>())
        return *field == TaskIdentityField::Code ? static_cast<QWidget *>(m_codeEdit) : m_nameEdit;
    return nullptr;
}
