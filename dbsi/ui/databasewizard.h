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

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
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
struct AppState;

class DatabaseWizard : public QDialog {
    Q_OBJECT
public:
    // mode 1..4 as above; fileStem names the stored database of modes 3 and 4.
    explicit DatabaseWizard(int mode, const QString &fileStem = QString(), QWidget *parent = nullptr);
    // Creates the wizard and presents it modal to the program.
    static DatabaseWizard *open(int mode, const QString &fileStem = QString());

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
    void buildParametersPage();
    void buildRecordPage();
    void buildSummaryPage();
    void buildVariantPages();
    void buildDistributionPages();
    void captionControls();
    void applyMode();
    void fillFromDatabase();
    void showPage(QGroupBox *page);
    // The pages in step order.
    QList<QGroupBox *> pages() const;
    void updateCaption();


    // Step methods.
    void ValidateIdentityPage();
    void ValidateParametersPage();
    void ValidateTypeGrid();
    void saveAndClose();
    // Steps 4 and 5 of types 3, 4 and 7 (createdbsivariants.cpp).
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
    void showGridFailure(WizardGrid *grid, const WizardCheck &check);
    void showSupplementInHand(const QString &code, const QString &name, const QString &tail);
    void setSubGridTitles();
    // Distribution pages of types 2 and 5 (createdbsidistribution.cpp).
    void EnterDistributionPanels();
    void ValidateDistributionGrid();
    void LeaveDistributionSummary();
    void openKind(int kind, bool refill);
    void setKindTitles();
    void fillKindCounts();
    // Import panels of mode 2 (createdbsiimport.cpp).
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
    void emptyParameters();

    AppState &m_state;
    bool m_setUpDone = false;

    // The working data and the flow, without any window.
    DatabaseWizardSession m_s;
    WizardVocabulary m_v;
    QString m_title;
    QChar m_separator;
    QHash<WizardGrid *, QStringList> m_rawTitles; // column titles before fitting

    // Controls.
    QLabel *Lwidth = nullptr;
    IdentityPage *m_identity = nullptr;
    ParametersPage *m_parameters = nullptr;
    RecordsPage *m_records = nullptr;
    SummaryPage *m_summary = nullptr;
    SubListPage *m_subLists = nullptr;
    SalePage *m_sales = nullptr;
    QLabel *ndop_6 = nullptr, *Ldop_6 = nullptr;
    KindCountsPage *m_kindCounts = nullptr;
    KindGridsPage *m_kindGrids = nullptr;
    DistributionSummaryPage *m_distributionSummary = nullptr;
    QLineEdit *RT[6] = {};
    QLabel *LbKind[6] = {};
    QLabel *Label1_ = nullptr, *Label51 = nullptr, *rasp_4a = nullptr, *rasp_5a = nullptr;
    WizardGrid *Table4[6] = {};
    WizardGrid *Table5a = nullptr;
    QPushButton *btnPrev = nullptr, *btnNext = nullptr, *btnClose = nullptr;
    QList<int> ImportListIndex;          // DbsiList index of each cbImport item after "none"
    QLabel *Label56 = nullptr, *Label11 = nullptr, *Label55 = nullptr;
    QLabel *Label11_ = nullptr; // the key hint again under the distribution grids
    QLabel *M_5a = nullptr;     // entered and kept numbers of types on the distribution summary
    WizardGrid *Table1 = nullptr, *Table12 = nullptr, *Table13 = nullptr, *Table11 = nullptr;
    QLabel *m_summaryCaption[9] = {};
    QLabel *m_summaryValue[9] = {};
    QLabel *Label1_6 = nullptr;
    QLabel *m_countLine[4] = {};       // number of types: pages 3, 4, 4a, 5
    QLabel *m_separatorLine[3] = {};   // decimal separator: pages 4, 4a, 5
    void updateCountLines();
};
