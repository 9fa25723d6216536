#pragma once
// Type selection of task types 2 and 5: the database's records split by the
// kind of their random yield into five panels (one per DistributionKind),
// shown one at a time and only for kinds that have records. Next on a panel
// checks its chosen rows and moves to the next kind present; after the last
// one the final stage checks the selection as a whole, writes it with its
// review rows and generates the investment variants from the risk limits
// (GenerateVariationLimits). A refused selection returns to the first panel
// with every entry kept.

#include "dbsi/dbsifile.h"
#include "frame/result.h"
#include "frame/shelltexts.h"
#include "task/selectionchecks.h"
#include "task/taskfile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

inline constexpr int kDistributionKinds = 5;

// One panel row: the record it shows and what the user edits.
struct PanelRow {
    qint32 RecordNo = 0;   // column 0
    QString Mark;
    QString Minimum;
    QString Admissible;
    bool Unavailable = false;

    bool operator==(const PanelRow &) const = default;
};

// The panels' state (kinds 1..5 at index 0..4).
struct DistributionPanels {
    std::array<QList<qsizetype>, kDistributionKinds> KindIndexLists; // 0-based records per kind
    std::array<QList<PanelRow>, kDistributionKinds> Rows;
    int ShownKind = 0;  // 1..5; 0 before the page opens
    int FirstKind = 0;
    bool KeepPanelEntries = false;

    qint32 kindCount(int kind) const { return kind >= 1 && kind <= 5 ? qint32(KindIndexLists[kind - 1].size()) : 0; }
    QList<PanelRow> &rows(int kind) { return Rows[size_t(kind - 1)]; }
    const QList<PanelRow> &rows(int kind) const { return Rows[size_t(kind - 1)]; }
};

// The records of each kind in database order (records of another kind are in none).
std::array<QList<qsizetype>, kDistributionKinds> kindIndexLists(const DbsiDatabase &db);
// The smallest kind above `after` that has records; 0 when none.
int nextKindPresent(const DistributionPanels &panels, int after);

// Shell texts of the kinds: the caption word (1020..1024) and the name.
int kindCaptionText(int kind);
int kindNameText(int kind); // 604, 521, 986, 769, 810

// Fills the panel of the kind with its rows from the task's selection; the
// values its fixed cells show are first set to 0 below 1e-8 in db.
void fillDistributionPanel(DistributionPanels &panels, int kind, const TaskFile &task, DbsiDatabase &db);
// The fixed cells of a panel row: 0 record number, 1 description (with the
// absence reason of an unavailable record), 2 cost, 3 ownership income
// (type 2 only), then the kind's parameters (1, 2, 2, 2 or 8).
QStringList panelFixedCells(qint32 taskType, const DbsiDatabase &db, qint32 recordNo, QChar separator,
                            const ShellTables &shell);

// Opening the page from the risk-limit step: entries are filled afresh, the
// first kind present is shown and filled. False when the database has no
// record of any kind (refused earlier, on the database page).
bool openDistributionPanels(DistributionPanels &panels, const TaskFile &task, DbsiDatabase &db);
// Back from the review page: the first panel, unchanged.
void backToFirstPanel(DistributionPanels &panels);

enum class PanelStepOutcome { NextPanel, Review };

// The cells of a panel row a refused row check names (StepFocus::cell).
enum class PanelCell { Minimum, Admissible };

struct PanelStepReport {
    StepFocus focus;            // a failed row check: control 0, the row of the shown panel and its cell
    QString notice;             // the stock cap's information
    bool returnedToFirst = false; // the final stage refused: the first panel is shown again
    QList<QStringList> reviewRows; // on Review
};

// Next on the shown panel. On NextPanel the next kind's panel is shown; on
// Review the task holds the selection (TypeSelections, TypeCount,
// RevenueDistribution), its variants and limits. On a failure of a row
// check nothing changes; on a refusal of the final stage the first panel is
// shown with KeepPanelEntries set and nothing of the task changes.
Result<PanelStepOutcome> runDistributionPanelStep(DistributionPanels &panels, TaskFile &task, DbsiDatabase &db,
                                                  const WizardWords &words, const ShellTables &shell,
                                                  PanelStepReport *report = nullptr);
