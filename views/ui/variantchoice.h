#pragma once
// VariantChoiceWindow: before a solution view opens, the user ticks the
// investment variants whose plans it shows (one box per variant of the task,
// and "all"). OK opens the solution view with these choices and closes the
// window; closing it otherwise (Escape, the title bar) opens nothing.

#include <QList>
#include <QWidget>

struct ProgramContext;
class QCheckBox;
class QPushButton;

class VariantChoiceWindow : public QWidget {
    Q_OBJECT
public:
    // taskStem: "<ProgramDir>/Data/ye_<code>"; variantCount: the task's 1..16.
    VariantChoiceWindow(const ProgramContext &context, const QString &taskStem, int variantCount,
                        QWidget *parent = nullptr);

    // Element k: variant k + 1 is to be shown.
    QList<bool> variantFlags() const { return m_flags; }
    QCheckBox *variantBox(int k) const { return m_boxes.value(k); }
    QCheckBox *allBox() const { return m_all; }
    QPushButton *okButton() const { return m_ok; }

public slots:
    void okClicked();

private:
    const ProgramContext &m_context;
    QString m_taskStem;
    QList<bool> m_flags;
    QList<QCheckBox *> m_boxes;
    QCheckBox *m_all = nullptr;
    QPushButton *m_ok = nullptr;
};

// Reads the task in the program's context and shows the window; a task that
// cannot be read shows the error and opens no window (nullptr).
VariantChoiceWindow *openVariantChoice(const ProgramContext &context, const QString &taskStem);
