#pragma once
// Type selection of task types 3 (piece sale) and 4 (lot sale): the sale
// terms of the page, the grid of the database's records with the initial
// sources, filed sale requests (type 3), minimum and admissible counts and
// the markdown coefficient, and the step that Next runs on the page: it
// stores the sale terms in the task header, checks every chosen row and the
// money the choice demands, and writes the selection with its review rows.

#include "dbsi/dbsifile.h"
#include "frame/result.h"
#include "frame/shelltexts.h"
#include "task/selectionchecks.h"
#include "task/taskfile.h"

#include <QList>
#include <QString>
#include <QStringList>

// One grid row as the page holds it (row r shows record r + 1). The fixed
// cells (number, description, counts or cost and income) come from
// saleSelectionFixedCells; the page keeps only what the user edits.
struct SaleSelectionRow {
    QString Mark;      // "*" chosen
    QString Initial;   // initial sources
    QString Requested; // filed sale requests (type 3)
    QString Minimum;
    QString Admissible;
    QString Markdown;
    bool Unavailable = false; // locked: shown with "-" in its count cells

    bool operator==(const SaleSelectionRow &) const = default;
};

// What the page holds besides the grid.
struct SaleSelectionPage {
    QString SaleTerm;
    QString Probability;       // largest probability of unsold sources, SaleTermAccounting 2
    bool MarkdownYes = true;   // markdown sale answered yes (type 3, SaleTermAccounting 1)
    QList<SaleSelectionRow> Rows;
};

// The fields a refused step puts the focus on.
enum class SaleSelectionField { SaleTerm = 1, Probability, Grid };

// The reason shown in brackets before an unavailable record's description:
// 515 (absent or out of stock) or 465 (type 4: no sale-time points in the
// supplement); 0 when the record can be chosen.
int saleRecordUnavailableText(qint32 taskType, const DbsiDatabase &db, qsizetype row);

// The grid as the investment-variant step fills it from the database (with
// the supplement's point counts in its RevenueVariant slots) and the task's
// selection: chosen records with their counts, unavailable ones locked.
QList<SaleSelectionRow> fillSaleSelectionRows(const TaskFile &task, const DbsiDatabase &db, QChar separator);
// The fixed cells of row r: 0 number, 1 description (with the reason of an
// unavailable record), then type 3: 2 purchase variants, 3 sale variants;
// type 4: 2 cost, 3 ownership income, 4 revenue variants.
QStringList saleSelectionFixedCells(qint32 taskType, const DbsiDatabase &db, qsizetype row, QChar separator,
                                    const ShellTables &shell);
// The markdown question answered: yes shows the stored markdown of the task's
// chosen records and "-" in locked rows; no empties every markdown cell.
void answerMarkdownQuestion(SaleSelectionPage &page, bool yes, const TaskFile &task, QChar separator);

// The cells of a grid row a refused row check names (StepFocus::cell).
enum class SaleSelectionCell { Initial, Requested, Minimum, Admissible, Markdown };

// What a step reports besides its outcome.
struct SaleSelectionReport {
    StepFocus focus;    // on failure; a row check names its row and cell
    QString notice;     // the stock clip's information, shown before any later message
};

// The review grid's rows: type 3: entry, record, description, purchase
// variants, sale variants, initial, requested, minimum, admissible,
// markdown; type 4: entry, record, description, cost, ownership income,
// revenue variants, initial, minimum, admissible, markdown.
using ReviewRows = QList<QStringList>;

// The step of Next on the page (task type task.Header.TaskType, 3 or 4).
// SaleTerm, MaxUnsoldProbability and MarkdownSale reach the task header as
// soon as they are read; the stock clip lowers grid cells of the page even
// when a later check fails; TypeCount and TypeSelectionsEx change only on
// success, together. A text that is not a number fails without a message.
Result<ReviewRows> runSaleSelectionStep(TaskFile &task, SaleSelectionPage &page, const DbsiDatabase &db,
                                        const WizardWords &words, const ShellTables &shell,
                                        SaleSelectionReport *report = nullptr);
