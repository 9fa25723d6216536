/*
 * Builds the wizard's identity step: the code and name fields, the supplement fields, and radio
 * groups for task type (1..7), kind (0, 1) and creation mode (1..3). The radios' toggled signals
 * drive typeChosen, creationModeChosen and colourDescriptions. These show or hide fields, switch
 * the code's caption and colour the checked description. load sets the page up only once: it
 * limits the task types, shows a stored header and fixes the identity when correcting, and writes
 * the captions. store copies the choices and texts into the session.
 */
#include "dbsi/ui/identitypage.h"

#include "dbsi/wizardsession.h"

#include "dbsi/dbsifile.h"
#include "dbsi/ui/fieldkeyrules.h"
#include "frame/texttrim.h"
#include "frame/ui/accessibility.h"
#include "kit/ui/keyrulefield.h"
#include "kit/ui/plainlabel.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const char *const kMaroon = "color: #800000;";

QLabel *label(QWidget *parent, bool wrap = false, int width = 0)
{
    QLabel *l = plainLabel(parent, wrap);
    if (width > 0)
        l->setFixedWidth(width); // captions are fitted to this width
    return l;
}

// A field as wide as its longest entry in the current font.
QLineEdit *field(QWidget *parent, int maxLength, int width = 0)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    if (width > 0) {
        e->setMinimumWidth(width); // a long entry: as wide as the page lets it be
        e->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        // Without a width the field is fixed to maxLength zeros in its font plus 12 pixels. The
        // 3-character code gets the width of "000" plus 12.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(maxLength, QLatin1Char('0'))) + 12);
    }
    return e;
}

// A field's caption is its accessible name too (without the closing colon).
void nameField(QLabel *caption, QWidget *field, const QString &text)
{
    caption->setText(text);
    nameByCaption(caption, field);
}
} // namespace

IdentityPage::IdentityPage(QWidget *parent) : DatabaseWizardPage(parent)
{
    m_heading = label(this);
    m_heading->setAlignment(Qt::AlignHCenter);
    m_codeLabel = label(this);
    codeEdit = field(this, 3);
    m_nameLabel = label(this);
    // Names take up to 70 characters and start 200 pixels wide, growing with the page.
    nameEdit = field(this, 70, 200);
    m_supplementCodeLabel = label(this);
    supplementCodeEdit = field(this, 2);
    m_supplementNameLabel = label(this);
    supplementNameEdit = field(this, 70, 200);
    for (QLineEdit *code : {codeEdit, supplementCodeEdit})
        setDatabaseFieldRule(code, DatabaseFieldRule::Code);
    // Any character typed into a name; a paste keeps to the paste rule.
    for (QLineEdit *name : {nameEdit, supplementNameEdit})
        setFieldKeyRule(name, {});
    auto *fields = new QGridLayout;
    fields->setVerticalSpacing(4);
    const std::pair<QLabel *, QLineEdit *> rows[] = {{m_codeLabel, codeEdit},
                                                     {m_nameLabel, nameEdit},
                                                     {m_supplementCodeLabel, supplementCodeEdit},
                                                     {m_supplementNameLabel, supplementNameEdit}};
    for (int r = 0; r < 4; ++r) {
        rows[r].first->setBuddy(rows[r].second);
        fields->addWidget(rows[r].first, r, 0);
        // Fields longer than 3 characters take no alignment and fill the stretching column. The
        // short code fields stay at the left at their fixed width.
        fields->addWidget(rows[r].second, r, 1, rows[r].second->maxLength() > 3 ? Qt::Alignment() : Qt::AlignLeft);
    }
    fields->setColumnStretch(1, 1);
    // The supplement fields start hidden; only type 4 with creation mode 1 or 3 shows them.
    showSupplementFields(false);

    m_typeBox = new QGroupBox(this);
    auto *types = new QGridLayout(m_typeBox);
    types->setColumnStretch(2, 1);
    types->setVerticalSpacing(2);
    // Radios and descriptions are indexed by type number, so slot 0 of each 8-entry array stays
    // null.
    for (int t = 1; t <= 7; ++t) {
        typeRadio[t] = new QRadioButton(QString::number(t), m_typeBox);
        types->addWidget(typeRadio[t], t - 1, 0, Qt::AlignTop);
        if (t == 4) {
            // Type 4 gets no label of its own. It reuses type 3's, created on the previous pass,
            // so this relies on the loop running upward.
            m_typeText[4] = m_typeText[3];
            continue;
        }
        m_typeText[t] = label(m_typeBox, true, 360);
        // Type 3's label is placed after the loop, across the rows of types 3 and 4.
        if (t != 3)
            types->addWidget(m_typeText[t], t - 1, 1, 1, 2, Qt::AlignTop);
    }
    // Types 3 and 4 share one description: a bracket joins both radios to
    // it, and it stands midway between them.
    auto *sharedBracket = new QFrame(m_typeBox);
    sharedBracket->setFixedWidth(6);
    sharedBracket->setStyleSheet(QStringLiteral("QFrame { border: 1px solid palette(window-text); border-left: none; }"));
    // Rows 2 and 3 hold types 3 and 4, since each type's row is its number minus one.
    types->addWidget(sharedBracket, 2, 1, 2, 1);
    types->addWidget(m_typeText[3], 2, 2, 2, 1, Qt::AlignVCenter);
    // Type 1 is checked before any toggled connection exists, so typeChosen does not run for it.
    // Its description is coloured here by hand.
    typeRadio[1]->setChecked(true);
    m_typeText[1]->setStyleSheet(QString::fromLatin1(kMaroon)); // the checked radio's description

    kindBox = new QGroupBox(this);
    auto *kinds = new QGridLayout(kindBox);
    kinds->setColumnStretch(2, 1);
    for (int k = 0; k < 2; ++k) {
        kindRadio[k] = new QRadioButton(QString::number(k), kindBox);
        m_kindText[k] = label(kindBox, true, 300);
        kinds->addWidget(kindRadio[k], k, 0, Qt::AlignTop);
        kinds->addWidget(m_kindText[k], k, 1, Qt::AlignTop);
    }
    kindRadio[0]->setChecked(true);
    m_kindText[0]->setStyleSheet(QString::fromLatin1(kMaroon));

    creationBox = new QGroupBox(this);
    auto *creation = new QGridLayout(creationBox);
    creation->setColumnStretch(2, 1);
    for (int m = 1; m <= 3; ++m) {
        creationRadio[m] = new QRadioButton(creationBox);
        m_creationText[m] = label(creationBox, true, 300);
        creation->addWidget(creationRadio[m], m - 1, 0, Qt::AlignTop);
        creation->addWidget(m_creationText[m], m - 1, 1, Qt::AlignTop);
    }
    creationRadio[1]->setChecked(true);
    // The creation box shows only while type 4 is checked; typeChosen switches it.
    creationBox->hide();

    // The kind box stands alone in the middle of its column; for type 4 the
    // creation-mode box joins it and both move to keep the pair centred.
    auto *right = new QVBoxLayout;
    right->addStretch(1);
    right->addWidget(kindBox);
    right->addWidget(creationBox);
    right->addStretch(1);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_typeBox);
    boxes->addLayout(right);
    auto *page = new QVBoxLayout(this);
    page->setSpacing(4);
    page->addWidget(m_heading);
    page->addLayout(fields);
    page->addLayout(boxes, 1);

    // The radios react to their state, so keyboard, mouse and assistive
    // tools all give the same result.
    for (int t = 1; t <= 7; ++t)
        connect(typeRadio[t], &QRadioButton::toggled, this, [this, t](bool on) {
            // Only the radio turning on acts. A switch then runs typeChosen once, not also for the
            // radio turning off.
            if (on)
                typeChosen(t);
        });
    for (int k = 0; k < 2; ++k)
        connect(kindRadio[k], &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                colourDescriptions();
                codeEdit->setFocus();
            }
        });
    for (int m = 1; m <= 3; ++m)
        connect(creationRadio[m], &QRadioButton::toggled, this, [this, m](bool on) {
            if (on)
                creationModeChosen(m);
        });
}

void IdentityPage::caption(const ShellTables &shell, const WizardVocabulary &v, const Fit &fit)
{
    auto text = [&shell](int n) { return shell.text(n); };
    const QString sp = QStringLiteral(" ");
    m_heading->setText(trimmedText(text(136)) + QStringLiteral(":"));
    const QString ssn = v.SourceShortName;
    auto desc = [&](int first, const QString &mid, int kind, int last) {
        return QStringLiteral("(") + text(first) + sp + ssn + QStringLiteral("; ") + mid + sp + ssn + sp + text(kind)
               + QStringLiteral("; ") + text(last) + QStringLiteral(")");
    };
    // Indexed by type. Entry 0 is unused and entry 4 is empty, since type 4 shows type 3's
    // description.
    const QString typeTexts[8] = {QString(),
                                  desc(17, text(597), 789, 603),
                                  desc(17, trimmedText(text(1015)), 790, 603),
                                  desc(17, trimmedText(text(1015)), 791, 930),
                                  QString(),
                                  desc(1016, trimmedText(text(1015)), 789, 603),
                                  desc(1016, text(597), 789, 603),
                                  desc(1016, text(597), 789, 389)};
    for (int t = 1; t <= 7; ++t) {
        if (t != 4)
            m_typeText[t]->setText(fit(typeTexts[t], m_typeText[t]));
        // Radio 4's accessible name borrows type 3's description, so both radios are read with the
        // shared text.
        typeRadio[t]->setAccessibleName(QString::number(t) + sp + typeTexts[t == 4 ? 3 : t]);
    }
    m_typeBox->setTitle(text(137) + sp + v.ModeGroupAbbrev + QStringLiteral(":"));
    const QString kindTexts[2] = {text(514) + sp + ssn + QStringLiteral(")"), text(545)};
    for (int k = 0; k < 2; ++k) {
        m_kindText[k]->setText(fit(kindTexts[k], m_kindText[k]));
        kindRadio[k]->setAccessibleName(QString::number(k) + sp + kindTexts[k]);
    }
    kindBox->setTitle(text(130) + sp + v.ModeGroupAbbrev + QStringLiteral(":"));
    const QString creationTexts[4] = {
        QString(), text(848) + sp + v.ModeGroupAbbrev + QStringLiteral(" (") + text(527) + QStringLiteral(")"), text(853),
        text(852)};
    for (int m = 1; m <= 3; ++m) {
        m_creationText[m]->setText(fit(creationTexts[m], m_creationText[m]));
        creationRadio[m]->setAccessibleName(creationTexts[m]);
    }
    creationBox->setAccessibleName(text(848));
    for (int s = 0; s < 2; ++s)
        m_codeCaption[s] = trimmedText(text(s == 0 ? 66 : 1014)) + sp + v.ModeGroupName + QStringLiteral(" (")
                           + v.ModeGroupAbbrev + QStringLiteral(") (") + text(910) + QStringLiteral("):");
    // Applies the code caption that fits the radios' current state, since the type and creation
    // mode may already be set.
    captionCode(typeRadio[4]->isChecked() && creationRadio[3]->isChecked());
    nameField(m_nameLabel, nameEdit, text(72) + sp + v.ModeGroupAbbrev + QStringLiteral(":"));
    nameField(m_supplementCodeLabel, supplementCodeEdit,
              text(65) + sp + v.ModeGroupAbbrev + QStringLiteral(" (") + text(171) + QStringLiteral("):"));
    nameField(m_supplementNameLabel, supplementNameEdit, text(73) + QStringLiteral(":"));
}

void IdentityPage::allowTaskTypes(const QList<int> &allowed)
{
    // A full list or an empty one leaves every type as it is; an empty list would have no first
    // type to check.
    if (allowed.size() == 7 || allowed.isEmpty())
        return;
    for (int t = 1; t <= 7; ++t) {
        const bool on = allowed.contains(t);
        if (!on) {
            // Auto-exclusivity is lifted for a moment, because an auto-exclusive radio cannot be
            // unchecked by setChecked(false).
            typeRadio[t]->setAutoExclusive(false);
            typeRadio[t]->setChecked(false);
            typeRadio[t]->setAutoExclusive(true);
        }
        typeRadio[t]->setEnabled(on);
    }
    for (int t = 1; t <= 7; ++t)
        if (t != 4)
            m_typeText[t]->setEnabled(allowed.contains(t) || (t == 3 && allowed.contains(4)));
    // Checking the first allowed type runs typeChosen through its toggled signal, unless that
    // radio was already checked.
    typeRadio[allowed.first()]->setChecked(true);
}

void IdentityPage::showHeader(const DbsiHeader &h)
{
    codeEdit->setText(h.Code);
    nameEdit->setText(h.Name);
    // A type outside 1..7 leaves the radios as they are. The stored type is enabled first, since
    // allowTaskTypes may have disabled it.
    if (h.TaskType >= 1 && h.TaskType <= 7) {
        typeRadio[h.TaskType]->setEnabled(true);
        typeRadio[h.TaskType]->setChecked(true);
    }
    // Any kind other than 1 is shown as 0, and the creation mode goes back to 1.
    kindRadio[h.DbsiKind == 1 ? 1 : 0]->setChecked(true);
    creationRadio[1]->setChecked(true);
}

void IdentityPage::fixIdentity(DatabaseWizardMode mode, const QString &captionCodeText, const QString &captionNameText)
{
    m_fixed = true;
    // The code and every type, kind and creation radio are disabled; viewing also disables the
    // name and supplement fields.
    QList<QWidget *> off{codeEdit};
    for (int t = 1; t <= 7; ++t)
        off << typeRadio[t];
    off << kindRadio[0] << kindRadio[1] << creationRadio[1] << creationRadio[2] << creationRadio[3];
    if (mode == DatabaseWizardMode::View)
        off << nameEdit << supplementCodeEdit << supplementNameEdit;
    for (QWidget *w : off)
        w->setEnabled(false);
    nameField(m_codeLabel, codeEdit, captionCodeText);
    nameField(m_nameLabel, nameEdit, captionNameText);
    // m_fixed also keeps typeChosen and creationModeChosen from showing the supplement fields
    // afterwards.
    showSupplementFields(false);
}

int IdentityPage::taskType() const
{
    // Only types 1..6 are tested, so 7 is returned when 7 is checked or when no type radio is
    // checked.
    for (int t = 1; t <= 6; ++t)
        if (typeRadio[t]->isChecked())
            return t;
    return 7;
}

int IdentityPage::creationMode() const
{
    for (int m = 1; m <= 3; ++m)
        if (creationRadio[m]->isChecked())
            return m;
    // When no creation radio is checked the mode counts as 1.
    return 1;
}

int IdentityPage::dbsiKind() const { return kindRadio[1]->isChecked() ? 1 : 0; }

QRadioButton *IdentityPage::choice(Choice which, int value) const
{
    switch (which) {
    case Choice::TaskType: return value >= 1 && value <= 7 ? typeRadio[value] : nullptr;
    case Choice::Kind: return value == 0 || value == 1 ? kindRadio[value] : nullptr;
    case Choice::CreationMode: return value >= 1 && value <= 3 ? creationRadio[value] : nullptr;
    }
    return nullptr;
}

void IdentityPage::captionCode(bool supplementOnly)
{
    nameField(m_codeLabel, codeEdit, m_codeCaption[supplementOnly ? 1 : 0]);
}

void IdentityPage::colourDescriptions()
{
    const int t = taskType();
    for (int i = 1; i <= 7; ++i)
        if (i != 4)
            m_typeText[i]->setStyleSheet(i == t || (i == 3 && t == 4) ? QString::fromLatin1(kMaroon) : QString());
    for (int k = 0; k < 2; ++k)
        m_kindText[k]->setStyleSheet(kindRadio[k]->isChecked() ? QString::fromLatin1(kMaroon) : QString());
}

void IdentityPage::showSupplementFields(bool shown)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_supplementCodeLabel, supplementCodeEdit,
                                                       m_supplementNameLabel, supplementNameEdit})
        w->setVisible(shown);
}

void IdentityPage::typeChosen(int taskType)
{
    const bool four = taskType == 4;
    const int cm = creationMode();
    // Type 4 in mode 3 gives the code the supplement-only caption and hides the database's name.
    // For example, type 4 in mode 1 on an unfixed page shows the supplement fields, while type 2
    // hides them whatever the mode.
    captionCode(four && cm == 3);
    const bool nameShown = !(four && cm == 3);
    m_nameLabel->setVisible(nameShown);
    nameEdit->setVisible(nameShown);
    showSupplementFields(four && cm != 2 && !m_fixed);
    creationBox->setVisible(four);
    colourDescriptions();
    codeEdit->setFocus();
}

void IdentityPage::creationModeChosen(int mode)
{
    captionCode(mode == 3);
    m_nameLabel->setVisible(mode != 3);
    nameEdit->setVisible(mode != 3);
    showSupplementFields(mode != 2 && !m_fixed);
    // Focus goes to the code when it is editable. With a fixed code it goes to the supplement's
    // code in mode 3, else to the name.
    if (codeEdit->isEnabled())
        codeEdit->setFocus();
    else if (mode == 3)
        supplementCodeEdit->setFocus();
    else
        nameEdit->setFocus();
}

void IdentityPage::load(DatabaseWizardSession &s)
{
    // Later loads return at once, so entries typed earlier stay when the user comes back to this
    // page.
    if (m_loaded)
        return;
    m_loaded = true;
    // The types are limited before showHeader, so a stored type the mode does not allow is still
    // enabled and checked.
    allowTaskTypes(allowedTaskTypes(s.context.LocalizationMode));
    if (s.correcting())
        showHeader(s.db.Header);
    // caption runs after showHeader, so its captionCode call sees the stored type and creation
    // mode.
    caption(s.shell(), s.vocabulary, [this](const QString &c, QLabel *l) { return fit(c, l); });
    if (s.correcting()) {
        const QString abbr = QStringLiteral(" ") + s.vocabulary.ModeGroupAbbrev + QStringLiteral(":");
        // The code's caption takes one shell text in correction and another in viewing, each
        // followed by the mode group's abbreviation.
        fixIdentity(s.mode, s.text(s.mode == DatabaseWizardMode::Correct ? 289 : 291) + abbr, s.text(385) + abbr);
    }
}

void IdentityPage::store(DatabaseWizardSession &s)
{
    DatabaseIdentityEntries &e = s.identity;
    e.taskType = taskType();
    e.dbsiKind = dbsiKind();
    e.creationMode = creationMode();
    e.code = codeEdit->text();
    e.name = nameEdit->text();
    e.supplementCode = supplementCodeEdit->text();
    e.supplementName = supplementNameEdit->text();
}

QWidget *IdentityPage::firstFocus(const DatabaseWizardSession &s) const
{
    // In correction the code is disabled, so focus starts at the name.
    return s.mode == DatabaseWizardMode::Correct ? nameEdit : codeEdit;
}

QWidget *IdentityPage::controlAt(const Failure &f) const
{
    // A failure that names no database wizard field counts as StoredFile, which falls to the
    // default and maps to no control.
    switch (f.fieldOf<DatabaseWizardField>().value_or(DatabaseWizardField::StoredFile)) {
    case DatabaseWizardField::Code: return codeEdit;
    case DatabaseWizardField::Name: return nameEdit;
    case DatabaseWizardField::SupplementCode: return supplementCodeEdit;
    case DatabaseWizardField::SupplementName: return supplementNameEdit;
    default: return nullptr;
    }
}
