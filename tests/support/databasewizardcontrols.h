#pragma once
// How the database wizard's tests reach its controls: on the page the wizard
// shows, through the fields of the page (control(DatabaseWizardField)) and
// the accessors the pages offer. Each helper fails the test when the page
// shown has no such control.

#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/databasewizardpage.h"
#include "dbsi/ui/identitypage.h"
#include "dbsi/ui/parameterspage.h"
#include "kit/ui/importpanel.h"
#include "kit/ui/wizardgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace wizardcontrols {

// The page the wizard shows as its type (null: a page of another type shows).
template <class Page>
Page *shownPage(const DatabaseWizard *w)
{
    auto *page = w ? qobject_cast<Page *>(w->currentPage()) : nullptr;
    EXPECT_NE(page, nullptr) << "the page shown is not a " << Page::staticMetaObject.className();
    return page;
}

// The entry of a field (of a row, for the kind counts) on the page shown.
inline QLineEdit *entry(const DatabaseWizard *w, DatabaseWizardField field, int row = -1)
{
    auto *e = w ? qobject_cast<QLineEdit *>(w->currentPage()->control(field, row)) : nullptr;
    EXPECT_NE(e, nullptr) << "no entry of field " << int(field) << " on the page shown";
    return e;
}

// The grid the page shown shows.
inline WizardGrid *shownGrid(const DatabaseWizard *w)
{
    auto *g = w ? qobject_cast<WizardGrid *>(w->currentPage()->control(DatabaseWizardField::Grid)) : nullptr;
    EXPECT_NE(g, nullptr) << "the page shown shows no grid";
    return g;
}

// A radio of the identity page.
inline QRadioButton *choice(const DatabaseWizard *w, IdentityPage::Choice which, int value)
{
    auto *page = shownPage<IdentityPage>(w);
    return page ? page->choice(which, value) : nullptr;
}

// A unit list and an import panel of the parameters page.
inline QComboBox *units(const DatabaseWizard *w, ParametersPage::Unit unit)
{
    auto *page = shownPage<ParametersPage>(w);
    return page ? page->unitChoice(unit) : nullptr;
}
inline ImportPanel *importPanel(const DatabaseWizard *w, ParametersPage::Import of)
{
    auto *page = shownPage<ParametersPage>(w);
    return page ? page->importPanel(of) : nullptr;
}

// The caption that names a field (the label whose buddy it is).
inline QLabel *captionOf(const QWidget *field)
{
    if (field && field->parentWidget())
        for (QLabel *l : field->parentWidget()->findChildren<QLabel *>())
            if (l->buddy() == field)
                return l;
    ADD_FAILURE() << "a field without a caption";
    return nullptr;
}

} // namespace wizardcontrols
