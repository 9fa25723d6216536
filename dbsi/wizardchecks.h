#pragma once
// The database wizard's key filters and page checks, as plain functions over
// the texts the user typed. The window calls them and shows the message;
// nothing here touches a widget.

#include "dbsi/wizardtexts.h"
#include "frame/result.h"
#include "frame/shelltexts.h"
#include "kit/fieldkeyrule.h"
#include "kit/gridkeys.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

inline constexpr double kWizardTolerance = 1e-8;
inline constexpr int kMaxRecordCount = 1000;
inline constexpr int kMaxStock = 9999;

// ---- key filters ----------------------------------------------------------
// The text a field would hold: the selection replaced by ch where it began,
// or ch inserted at the caret when nothing is selected.
QString wouldBeText(const QString &text, int selectionStart, int selectionLength, int caret, QChar ch);
// Code fields (database and supplement code): digits and Backspace.
bool codeKeyAccepted(QChar ch);
// Record count: a digit whose would-be text is an integer not above 1000.
bool recordCountKeyAccepted(const QString &wouldBe, QChar ch);
// Threshold ratio: a number of at most three decimals not above 100; "-" never.
bool thresholdKeyAccepted(const QString &wouldBe, QChar ch, QChar separator);

// ---- results ----------------------------------------------------------------
// The field of a page a failed check points at (Failure::fieldOf). Grid
// carries the cell at fault in the failure's row and column (the grid's own
// columns); a check of a row's several cells (a sum, a comparison) names the
// last cell it reads, the one whose checks it belongs to. KindCount carries
// the distribution kind (1..5) whose count gets the focus in the row.
// StoredFile: the fault is in a stored file, no field takes the focus.
enum class DatabaseWizardField {
    Code, Name, SupplementCode, SupplementName, MoneyUnit, TimeUnit, RecordCount, Threshold, Grid, KindCount,
    StoredFile,
};

// ---- identity page ------------------------------------------------------------
struct IdentityInput {
    bool newDatabase = true; // new or import mode
    bool writeMainFile = true;
    bool writeSupplement = false;
    QString code, name, supplementCode, supplementName;
    QString cipher;                       // the new database's cipher
    QStringList listedCiphers;            // DbsiList ciphers
    QStringList dbsiFolderNames;          // every file name in the Dbsi folder
};
// "<A><B>_<code>".
QString dbsiCipherOf(int taskType, int dbsiKind, const QString &code);
bool isDigitsOnly(const QString &text, int length);
// True when the folder holds a database file of this cipher in any language
// suffix (saved under any mode).
bool cipherFileExists(const QStringList &folderNames, const QString &cipher);
bool supplementFileExists(const QStringList &folderNames, const QString &supplementCipher);
// The identity fields: codes of digits only and of full length, names not
// empty and storable in the files (frame/storabletext.h).
Status checkIdentityFields(const IdentityInput &in, const ShellTables &s, const WizardVocabulary &v);
// The cipher is neither listed nor on disk (new and import modes).
Status checkCipherUnique(const IdentityInput &in, const ShellTables &s, const WizardVocabulary &v);
// The message when the parent database of a supplement is missing.
QString missingParentMessage(const ShellTables &s, const WizardVocabulary &v, const QString &cipher);
// The message for a supplement file (or workbook) whose name differs from its header.
QString supplementNameMismatchMessage(const ShellTables &s, const WizardVocabulary &v, const QString &fileName,
                                      const QString &headerCipher, const QString &headerCode,
                                      const QString &languageSuffix);
// The message when the supplement's cipher is already taken.
QString supplementTakenMessage(const ShellTables &s, const WizardVocabulary &v);

// ---- parameters page -------------------------------------------------------------
struct ParametersInput {
    QString moneyUnit;
    bool timeShown = true;
    QString timeUnit;
    bool countShown = true;
    QString countText;
    bool thresholdShown = true;
    QString thresholdText;
    int incomeKind = 1;
    QChar separator = QLatin1Char(',');
};
struct ParametersResult {
    Status check;
    int recordCount = 0;          // valid when the count was read
    bool countRead = false;
    double threshold = 0;
    bool thresholdRead = false;   // also set when its range refuses it
};
// The units first (storable in the file), then the number of types and the
// threshold ratio.
ParametersResult checkParameters(const ParametersInput &in, const ShellTables &s, const WizardVocabulary &v);

// ---- record grid ---------------------------------------------------------------------
// One row of a record grid read back: the columns by meaning.
struct RecordRowValues {
    QString description;     // trimmed, at most 50 characters
    double cost = 0;
    double income = 0;       // income, or ownership income for type 4
    qint32 count1 = 0;       // purchase variants / revenue variants / table points
    qint32 count2 = 0;       // sale variants (type 3)
    qint32 stock = 0;
    bool absent = false;
    QString deleteMark;      // first character of the trimmed mark cell
};
struct RecordGridInput {
    int taskType = 1;
    int dbsiKind = 0;
    int incomeKind = 1;
    double threshold = 0;
    QChar separator = QLatin1Char(',');
    QList<QStringList> rows; // cells by grid column, column 0 the type number
};
// The grid columns of a task type: description, cost, income, count1, count2,
// stock/absence, delete mark (-1 when the type has none).
struct RecordGridColumns {
    int description = 1, cost = -1, income = -1, count1 = -1, count2 = -1, stock = -1, mark = -1, count = 0;
};
RecordGridColumns recordGridColumns(int taskType);
// Typing limit of a record grid column, as its key handler applies it; -1 refuses all.
int recordGridLimit(int taskType, int dbsiKind, int column);
// The form of a column's cells in every grid of the wizard: the description
// (column 1) holds words, every other column a number of the user's form.
FieldTextForm databaseGridForm(int column, const FieldTextForm &number);
// Row checks, then the all-marked check (which names no row). A row check
// names the failing row and the column of the refused value; a description
// must be storable in the file as it is kept (trimmed, 50 characters).
Status checkRecordGrid(const RecordGridInput &in, const ShellTables &s, const WizardVocabulary &v);
// True when a type-7 row has a table point count of 0 (the information box).
bool hasRecordWithoutTable(const RecordGridInput &in);
QString recordWithoutTableNotice(const ShellTables &s, const WizardVocabulary &v);
// The rows converted (call after checkRecordGrid passed).
QList<RecordRowValues> readRecordGrid(const RecordGridInput &in);
