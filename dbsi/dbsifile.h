#pragma once
// Income-source databases in memory and on disk.
//
// A database file (DbsiFile, "Dbsi/<cipher>_dbsi_<suffix>.dat") is a 208-byte
// DbsiHeader followed by the body of its TaskType:
//   1, 6  RecordCount DbsiRecord
//   2, 5  RecordCount DbsiRecord, then as many DbsiDistribution
//   3     RecordCount DbsiType3Record, then per record its PurchaseVariant
//         list, then per record its SaleVariant list
//   4     RecordCount DbsiType4Record, then per record its revenue variants
//         (8 bytes each: SalePrice)
//   7     RecordCount DbsiRecord, then per record its TablePoint list
// A supplement file (DbsiSupplementFile, TaskType 4 only,
// "Dbsi/<cipher>_<code>#_<suffix>.dat") is a 122-byte DbsiSupplementHeader,
// then per record and revenue variant an int32 PointCount, then per record
// and variant its PointCount sale-time TablePoint. It carries no counts of
// its own: its shape comes from the database it belongs to.
//
// Everything is little-endian; texts are Windows-1251 slots (frame/textslot.h).
// This one codec serves every reader and writer of these files. Readers check
// every count against its range and against the bytes the file holds before
// anything is sized, so a damaged or foreign file is refused, never trusted.

#include "frame/result.h"
#include "frame/shelltexts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// Sizes on disk.
inline constexpr int kDbsiHeaderSize = 208;
inline constexpr int kDbsiRecordSize = 88;
inline constexpr int kDbsiType3RecordSize = 68;
inline constexpr int kDbsiType4RecordSize = 88;
inline constexpr int kDbsiDistributionSize = 88;
inline constexpr int kPurchaseVariantSize = 16;
inline constexpr int kSaleVariantSize = 16;
inline constexpr int kRevenueVariantFileSize = 8;
inline constexpr int kTablePointSize = 16;
inline constexpr int kDbsiSupplementHeaderSize = 122;

// Slot lengths in characters.
inline constexpr int kDbsiCodeChars = 3;
inline constexpr int kDbsiNameChars = 70;
inline constexpr int kDbsiUnitChars = 20;
inline constexpr int kDbsiDateChars = 40;
inline constexpr int kDbsiDescriptionChars = 50;
inline constexpr int kDbsiMarkChars = 1;
inline constexpr int kDbsiCipherChars = 6;
inline constexpr int kSupplementCodeChars = 2;
inline constexpr int kSupplementCipherChars = 9;

// Ranges the readers accept.
inline constexpr int kDbsiMaxRecords = 1000;
inline constexpr int kMaxPurchaseVariants = 5;   // 1..5
inline constexpr int kMaxSaleVariants = 5;       // 1..5
inline constexpr int kMaxRevenueVariants = 10;   // 1..10
inline constexpr int kMaxTablePoints = 10;       // 0 or 2..10
inline constexpr int kDistributionParameters = 8;
inline constexpr qint32 kDbsiMaxStock = 9999;     // Stock: 0..9999

struct DbsiHeader {
    qint32 LocalizationMode = 0; // mode in force when the database was created (ModeVisibility)
    qint32 TaskType = 0;         // 1..7, selects the body
    qint32 DbsiKind = 0;         // 0 unlimited, 1 limited
    QString Code;                // DbsiCode, three digits (slot of 3)
    QString Name;                // slot of 70
    qint32 IncomeKind = 0;       // 1 for TaskType 1-4, 2 for 5-7
    qint32 VariableYield = 0;    // 1 for TaskType 2, 3, 4, 5
    qint32 PaybackFactor = 0;    // 1 for TaskType 7
    qint32 SaleMode = 0;         // 1 TaskType 2, 2 TaskType 3 and 4, else 0
    QString MoneyUnit;           // slot of 20
    QString TimeUnit;            // slot of 20, empty for TaskType 1
    qint32 RecordCount = 0;      // records in the body
    double ThresholdRatio = 0;   // minimum yield-to-cost ratio (TaskType 1, 5, 6, 7)
    QString CreationDate;        // date of the last save as text (slot of 40)

    bool operator==(const DbsiHeader &) const = default;
};

// A type record of TaskType 1, 2, 5, 6 and 7.
struct DbsiRecord {
    QString Description;         // slot of 50
    double Cost = 0;
    double Income = 0;
    qint32 Stock = 0;            // limited database only, 0..9999
    QString AbsenceMark;         // unlimited database only: "*" or empty
    qint32 TablePointCount = 0;  // TaskType 7: 0 or 2..10, else 0

    bool operator==(const DbsiRecord &) const = default;
};

struct DbsiType3Record {
    QString Description;
    qint32 PurchaseVariantCount = 0; // 1..5
    qint32 SaleVariantCount = 0;     // 1..5
    qint32 Stock = 0;
    QString AbsenceMark;

    bool operator==(const DbsiType3Record &) const = default;
};

struct DbsiType4Record {
    QString Description;
    double Cost = 0;
    double OwnershipIncome = 0;
    qint32 RevenueVariantCount = 0;  // 1..10; also its point counts in every supplement
    qint32 Stock = 0;
    QString AbsenceMark;

    bool operator==(const DbsiType4Record &) const = default;
};

// The random yield of a TaskType 2 or 5 record.
struct DbsiDistribution {
    qint32 Kind = 0; // DistributionKind: 1 none, 2 normal, 3 exponential, 4 uniform, 5 discrete
    std::array<double, kDistributionParameters> Parameters{};
    double Mean = 0;
    double VariationCoefficient = 0;

    bool operator==(const DbsiDistribution &) const = default;
};

struct PurchaseVariant {
    qint32 MinLot = 0;
    qint32 MaxLot = 0;   // 0 = open-ended (last variant only)
    double UnitCost = 0;

    bool operator==(const PurchaseVariant &) const = default;
};

struct SaleVariant {
    double RetailPrice = 0;
    double RequestIntensity = 0;

    bool operator==(const SaleVariant &) const = default;
};

// In memory a revenue variant also keeps the point count of the supplement
// read last (0 until one is read); the database file holds only SalePrice.
struct RevenueVariant {
    double SalePrice = 0;
    qint32 PointCount = 0;

    bool operator==(const RevenueVariant &) const = default;
};

struct TablePoint {
    double Argument = 0;
    double Value = 0;

    bool operator==(const TablePoint &) const = default;
};

// A whole database: its header and the arrays of its TaskType's layout; the
// arrays of the other layouts stay empty. Sub-lists are indexed by record row.
struct DbsiDatabase {
    DbsiHeader Header;
    QList<DbsiRecord> Records;                      // TaskType 1, 2, 5, 6, 7
    QList<DbsiType3Record> Type3Records;            // TaskType 3
    QList<DbsiType4Record> Type4Records;            // TaskType 4
    QList<DbsiDistribution> Distributions;          // TaskType 2, 5: one per record
    QList<QList<PurchaseVariant>> PurchaseVariants; // TaskType 3
    QList<QList<SaleVariant>> SaleVariants;         // TaskType 3
    QList<QList<RevenueVariant>> RevenueVariants;   // TaskType 4
    QList<QList<TablePoint>> TablePoints;           // TaskType 7

    // Rows of the record array of the header's TaskType.
    qsizetype rowCount() const;

    bool operator==(const DbsiDatabase &) const = default;
};

struct DbsiSupplementHeader {
    QString Cipher;          // DbsiCipher of the database (slot of 6)
    QString SupplementCode;  // two digits (slot of 2)
    QString Name;            // slot of 70
    QString CreationDate;    // slot of 40

    bool operator==(const DbsiSupplementHeader &) const = default;
};

// The sale-time distributions of one supplement: per record row, per revenue
// variant, the points (their number is the variant's PointCount).
struct DbsiSupplement {
    DbsiSupplementHeader Header;
    QList<QList<QList<TablePoint>>> SaleTimePoints;

    bool operator==(const DbsiSupplement &) const = default;
};

// An entry of a supplement list, shown as "[" + SupplementCipher + "] " + Name.
struct DbsiSupplementListEntry {
    QString SupplementCipher; // slot of 9
    QString Name;             // slot of 70

    bool operator==(const DbsiSupplementListEntry &) const = default;
};

// ---- Reading ---------------------------------------------------------------

// A refused file comes back as the message the user reads, in the shell's
// words: "The file "<name>" <reason>." (the name, not the path; an image
// parsed without a name leaves it out). A value no writer of the program
// produces is named with its field and its record (from 1; none for a header
// field). A refused read changes nothing of the caller's.

// Parses a database image whole. A file is accepted only when its header is
// sound (TaskType 1..7, DbsiKind 0 or 1, RecordCount 0..1000), every count of
// its body is in range (variants 1..5 or 1..10, table points 0 or 2..10), its
// length is exactly what the counts require and every value lies in the range
// the program writes (Stock 0..kDbsiMaxStock, absence mark "*" or empty,
// LocalizationMode 0..12, distribution kind 0..5, finite reals). Type-4
// revenue variants get PointCount 0.
Result<DbsiDatabase> parseDbsiFile(const QByteArray &bytes, const ShellTables &shell,
                                   const QString &fileName = QString());
// Parses only the header; the image must hold at least the 208 header bytes.
// The header's fields are checked as for a whole file.
Result<DbsiHeader> parseDbsiHeader(const QByteArray &bytes, const ShellTables &shell,
                                   const QString &fileName = QString());
// The bytes of a database or supplement file (the whole path, ".dat"
// included; its name in any letter case); refuses a file that cannot be
// opened or is longer than any sound one.
Result<QByteArray> readDbsiImage(const QString &path, const ShellTables &shell);
// Reads fileStem + ".dat" (a CurrentFileStem).
Result<DbsiDatabase> ReadDbsiFile(const QString &fileStem, const ShellTables &shell);
// Reads the header of the file at path (the whole path, ".dat" included).
Result<DbsiHeader> readDbsiHeaderFile(const QString &path, const ShellTables &shell);
// The header of the supplement file at path (".dat" included), its fields as
// stored and unchecked; nothing when the file cannot be opened or is shorter
// than a header.
std::optional<DbsiSupplementHeader> readDbsiSupplementHeaderFile(const QString &path);

// The number of revenue variants of every type-4 record, in record order:
// the shape of the database's supplements.
QList<qint32> revenueVariantCounts(const DbsiDatabase &db);
// Records of TaskType 2 and 5 per DistributionKind 1..5 (index 0 = kind 1);
// records of other kinds are not counted.
using KindCounts = std::array<qint32, 5>;
KindCounts countRecordsByKind(const DbsiDatabase &db);

// Parses a supplement image against the shape it was written with: one entry
// of variantCounts per record, each the record's number of revenue variants.
// Point counts must be 0 or 2..10 and the length must match exactly; any
// other shape is refused as not matching its database. Points must be finite.
Result<DbsiSupplement> parseDbsiSupplementFile(const QByteArray &bytes, const QList<qint32> &variantCounts,
                                               const ShellTables &shell, const QString &fileName = QString());
// Reads fileStem + ".dat" as a supplement of db (already read) and puts the
// point counts into db's RevenueVariant slots. On a refusal db does not change.
Result<DbsiSupplement> ReadDbsiSupplementFile(const QString &fileStem, DbsiDatabase &db, const ShellTables &shell);
// The same with an explicit shape (the wizard's SupplementVariantCounts).
Result<DbsiSupplement> readDbsiSupplementShaped(const QString &fileStem, const QList<qint32> &variantCounts,
                                                const ShellTables &shell);

// ---- Writing ---------------------------------------------------------------

// Rows marked for deletion at the save (TypeDeleteMark): one flag per record
// row, true = drop the row with its distribution, sub-lists and supplement
// entries. Missing flags count as kept.
using DbsiDeleteMarks = QList<bool>;

qsizetype keptRowCount(const DbsiDatabase &db, const DbsiDeleteMarks &marks);

// The bytes of a database file: the header with RecordCount = the kept rows,
// then the kept rows' records and sub-lists. Count fields of the records are
// written from their sub-lists' sizes, so the file always agrees with itself.
QByteArray buildDbsiFile(const DbsiDatabase &db, const DbsiDeleteMarks &marks = {});
// The bytes of a supplement: for every kept row and each of its
// variantCounts[row] variants, the points held in sup (none when missing).
QByteArray buildDbsiSupplementFile(const DbsiSupplement &sup, const QList<qint32> &variantCounts,
                                   const DbsiDeleteMarks &marks = {});

// Today's date as text in the user's short date format, cut to 40 characters.
QString dbsiDateText();

// Saves the database under "Dbsi/<cipher>_dbsi_<suffix>.dat" (the cipher
// rebuilt from the header) and, when sup is given, its supplement under
// "Dbsi/<supplementCipher>#_<suffix>.dat" together with it: the old files
// are replaced only when every new byte was written. Only after a successful
// save do the header's CreationDate and RecordCount (and the supplement
// header's CreationDate) take their new values. A failure names the file
// and the reason; *cipher receives the database's cipher.
Status WriteDbsiFile(const QString &programDir, const QString &languageSuffix, DbsiDatabase &db,
                     const DbsiDeleteMarks &marks, const QString &creationDate,
                     DbsiSupplement *sup = nullptr, const QString &supplementCipher = {},
                     QString *cipher = nullptr);
// Saves one supplement of db (the shape taken from db's type-4 records and the
// marks) under "Dbsi/<supplementCipher>#_<suffix>.dat".
Status WriteDbsiSupplementFile(const QString &programDir, const QString &languageSuffix,
                               const DbsiDatabase &db, const DbsiDeleteMarks &marks,
                               DbsiSupplement &sup, const QString &supplementCipher,
                               const QString &creationDate);
