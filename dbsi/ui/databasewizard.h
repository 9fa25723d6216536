#pragma once
// DatabaseWizard: the database wizard. It creates (mode 1), creates by
// import (2), corrects (3) or shows (4) an income-source database step by
// step. The checks and the step machine are headless (dbsi/wizardchecks.h,
// dbsi/wizardflow.h); this window only shows pages, calls them and reports
// their messages. Nothing reaches the disk before the last step.

#include "dbsi/dbsifile.h"
#include "dbsi/dbsiimport.h"
#include "dbsi/wizardchecks.h"
#include "dbsi/wizardflow.h"
#include "dbsi/wizardsession.h"
#include "dbsi/wizardtexts.h"
#include "frame/result.h"

#include <QDialog>
#include <QHash>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class HeadingLines;
class IdentityPage;
class ParametersPage;
class SalePage;
class SubListPage;
class SummaryPage;
class KindCountsPage;
class RecordsPage;
class KindGridsPage;
class DistributionSummaryPage;
class WizardGrid;
struct ProgramContext;
class DatabaseCatalog;

class DatabaseWizard : public QDialog {
    Q_OBJECT
public:
    // mode 1..4 as above; fileStem names the stored database of modes 3 and 4.
    // The wizard lists the databases of the catalog and adds a new one to it.
    DatabaseWizard(const ProgramContext &context, DatabaseCatalog &catalog, int mode,
                   const QString &fileStem = QString(), QWidget *parent = nullptr);

    // Where the import panels of page 2 hang their controls (mode 2).
    QWidget *databaseImportPanel() const;
    QWidget *supplementImportPanel() const;
    // The working database (the import fills it and calls refillAfterImport).
    DbsiDatabase &workingDatabase() { return m_s.db; }
    void refillAfterImport();

    int currentStep() const { return m_s.flow.step; }

public slots:
    void btnNextClick();
    void btnPrevClick();
    void btnCloseClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Set-up and captions.
    void setUp();
    void buildPages();
    void captionControls();
    void applyMode();
    void fillFromDatabase();
    void showPage(QGroupBox *page);
    // The pages in step order.
    QList<QGroupBox *> pages() const;
    void updateCaption();

    // Steps 1 to 3 (databasewizardidentity.cpp, databasewizardparameters.cpp,
    // databasewizardrecords.cpp) and 6 (databasewizardsave.cpp).
    void ValidateIdentityPage();
    void ValidateParametersPage();
    void ValidateTypeGrid();
    void saveAndClose();
    // Steps 4 and 5 of types 3, 4 and 7 (databasewizardvariants.cpp, databasewizardsaletimes.cpp).
    void buildPage4Captions();
    void buildStep4Grid();
    void ValidateVariantGrids();
    void showPointCounts();
    void BuildSaleTimeGrid();
    void ValidateSalePage();
    void backToSalePrices();
    bool listSupplements();
    bool takeParentDatabase();
    bool readCurrentSupplement();
    Status saveCorrectedType4();
    void showGridFailure(WizardGrid *grid, const Status &check, const QString &second = QString());
    void showSupplementInHand(const QString &code, const QString &name, const QString &tail);
    void setSubGridTitles();
    // Distribution pages of types 2 and 5 (databasewizarddistribution.cpp).
    void EnterDistributionPanels();
    void ValidateDistributionGrid();
    void LeaveDistributionSummary();
    void setKindGridRules();
    void openKind(int kind, bool refill);
    void setKindTitles();
    void fillKindCounts();
    // Import panels of mode 2 (databasewizardimport.cpp).
    void connectImportPanels();
    void captionImportPanels();
    void btnImportClick();
    void abtnImportClick();
    void btnLoadOutDataClick();
    void abtnLoadOutDataClick();
    void takeImportedDatabase(const Result<DbsiImport> &import, const QString &source);
    void refillParametersFromHeader();
    DbsiSupplementHeader supplementIdentity() const;

    void fillRecordGrid();
    void applyTitles(WizardGrid *g);
    void fillHeadings();
    void fillSupplementLines();
    void placeSupplementLine(HeadingLines *lines, bool shown, const QString &code, const QString &name);
    // The heading lines of the pages that show them, in step order.
    std::array<HeadingLines *, 8> headingLines() const;
    void fillSummary();
    WizardGrid *recordGrid() const;
    QString text(int n) const;
    QString fit(const QString &caption, QLabel *label) const;
    int hyphenWidth() const;
    QStringList dbsiFolderNames() const;

    const ProgramContext &m_state;
    DatabaseCatalog &m_catalog;
    bool m_setUpDone = false;

    // The working data and the flow, without any window.
    DatabaseWizardSession m_s;
    WizardVocabulary m_v;
    QString m_title;
    QChar m_separator;
    QHash<WizardGrid *, QStringList> m_rawTitles; // column titles before fitting

    // The pages in step order, and the window's buttons.
    QLabel *Lwidth = nullptr;
    IdentityPage *m_identity = nullptr;
    ParametersPage *m_parameters = nullptr;
    RecordsPage *m_records = nullptr;
    KindCountsPage *m_kindCounts = nullptr;
    SubListPage *m_subLists = nullptr;
    KindGridsPage *m_kindGrids = nullptr;
    SalePage *m_sales = nullptr;
    DistributionSummaryPage *m_distributionSummary = nullptr;
    SummaryPage *m_summary = nullptr;
    QPushButton *btnPrev = nullptr, *btnNext = nullptr, *btnClose = nullptr;
    QList<int> m_importListIndex; // DbsiList index of each database import list item after "none"
    void updateCountLines();
};
