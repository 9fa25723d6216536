#pragma once
// The database wizard's identity page (step 1): the database's code and name,
// its task type, its kind (unlimited or limited sources) and, for type 4, the
// creation mode and the supplement's code and name. Its radios only rearrange
// the page; the wizard reads the choice when the user goes on.

#include "dbsi/ui/databasewizardpage.h"
#include "dbsi/wizardtexts.h"

#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;
struct ShellTables;
struct DbsiHeader;

class IdentityPage : public DatabaseWizardPage {
    Q_OBJECT
public:
    // Fits a caption to a word-wrapping label (hyphenating long words).
    using Fit = std::function<QString(const QString &, QLabel *)>;
    explicit IdentityPage(QWidget *parent = nullptr);

    // The first load sets the page up (captions, the task types of the mode,
    // a stored identity fixed); the entries stay as typed afterwards.
    void load(DatabaseWizardSession &s) override;
    void store(DatabaseWizardSession &s) override;
    QWidget *firstFocus(const DatabaseWizardSession &s) const override;

    // Captions from the shell in the vocabulary of the database's mode.
    void caption(const ShellTables &shell, const WizardVocabulary &v, const Fit &fit);
    // Only the task types of the localization mode can be chosen; the first is checked.
    void allowTaskTypes(const QList<int> &allowed);
    // A stored database's code, name, type and kind.
    void showHeader(const DbsiHeader &h);
    // Correction (3) and viewing (4): the identity stays as stored; the
    // captions name the command (captionCode, captionName).
    void fixIdentity(DatabaseWizardMode mode, const QString &captionCode, const QString &captionName);

    int taskType() const;
    int creationMode() const;
    int dbsiKind() const;

    // The radio of a choice: a task type (1..7), a kind of sources (0, 1) or,
    // for type 4, a creation mode (1..3). The entries are the fields'
    // (control(DatabaseWizardField::Code), ...).
    enum class Choice { TaskType, Kind, CreationMode };
    QRadioButton *choice(Choice which, int value) const;

protected:
    QWidget *controlAt(const Failure &f) const override;

private:
    void typeChosen(int taskType);
    void creationModeChosen(int mode);
    void captionCode(bool supplementOnly);
    void colourDescriptions();
    void showSupplementFields(bool shown);

    QLineEdit *codeEdit = nullptr;           // the database's code
    QLineEdit *nameEdit = nullptr;           // the database's name
    QLineEdit *supplementCodeEdit = nullptr; // the supplement's code (type 4)
    QLineEdit *supplementNameEdit = nullptr; // the supplement's name (type 4)
    QRadioButton *typeRadio[8] = {};         // task types 1..7
    QRadioButton *kindRadio[2] = {};         // unlimited (0) or limited (1) sources
    QRadioButton *creationRadio[4] = {};     // type 4: both files (1), main file (2), supplement only (3)
    QGroupBox *kindBox = nullptr;
    QGroupBox *creationBox = nullptr;

    QLabel *m_heading = nullptr;
    QLabel *m_codeLabel = nullptr, *m_nameLabel = nullptr, *m_supplementCodeLabel = nullptr,
           *m_supplementNameLabel = nullptr;
    QGroupBox *m_typeBox = nullptr;
    QLabel *m_typeText[8] = {};      // descriptions; types 3 and 4 share one
    QLabel *m_kindText[2] = {};
    QLabel *m_creationText[4] = {};
    QString m_codeCaption[2];        // the code's caption: database, supplement only
    bool m_fixed = false;            // correction or viewing
    bool m_loaded = false;
};
