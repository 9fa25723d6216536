#pragma once
// Reading the cells of a workbook import: texts trimmed, composed and cut to
// their slots (refused where a slot cannot keep them), numbers through the one
// number parser, counts checked against their ranges; a block holding a
// number cell that stores no number is refused.
// The first failure is kept as the message (the import's refusal lead, then
// what is wrong and the sheet and cell, as 'Sheet'!B9: "... in the cell
// 'Sheet'!B9." or "...: 'Sheet'!B9.") and every
// later read returns a default, so a caller checks ok() before it sizes
// anything by what it read.

#include "frame/shelltexts.h"
#include "frame/storabletext.h"
#include "frame/texttrim.h"
#include "kit/numtext.h"
#include "kit/workbook.h"
#include "kit/workbookreader.h"

#include <QChar>
#include <QString>

// Reads cells of one workbook by the import's conversion rules. The first
// failure is kept as the message and every later read returns a default, so
// a caller checks ok() before it sizes anything by what it read.
class WorkbookCellReader {
public:
    WorkbookCellReader(const WorkbookReader &wb, const ShellTables &shell, QChar sep, QString refusal)
        : m_wb(wb), m_shell(shell), m_sep(sep), m_refusal(std::move(refusal))
    {
    }

    bool ok() const { return m_message.isEmpty(); }
    const QString &message() const { return m_message; }

    // A fixed message (a failed check of the import's own).
    void refuse(const QString &message)
    {
        if (ok())
            m_message = message;
    }

    // The block of rows x cols from A1 of a sheet; the sheet must exist and
    // hold at least `rows` rows when requireRows is set.
    bool load(int sheet, int rows, int cols, bool requireRows)
    {
        m_sheet = sheet;
        m_block.clear();
        if (!ok())
            return false;
        if (sheet >= m_wb.sheetCount()) {
            fail(m_shell.text(1180) + QLatin1Char(' ') + QString::number(sheet + 1) + QLatin1Char('.'));
            return false;
        }
        if (requireRows && m_wb.usedRows(sheet) < rows) {
            fail(m_shell.text(1183) + QStringLiteral(" '") + m_wb.sheetName(sheet) + QStringLiteral("'."));
            return false;
        }
        const auto block = m_wb.block(sheet, rows, cols);
        if (!block) {
            fail(m_shell.text(1183) + QStringLiteral(" '") + m_wb.sheetName(sheet) + QStringLiteral("'."));
            return false;
        }
        if (const auto bad = m_wb.firstMalformedNumber(sheet, rows, cols)) {
            refuseCell(m_shell.text(1181), bad->first, bad->second);
            return false;
        }
        m_block = *block;
        return true;
    }

    QString raw(int row, int col) const
    {
        return row < m_block.size() && col < m_block[row].size() ? m_block[row][col] : QString();
    }
    // Trimmed and cut to its slot.
    QString text(int row, int col, int width) const { return trimmedText(raw(row, col)).left(width); }
    // A text that a file's slot keeps, read as text() but composed first
    // (frame/storabletext.h): one with a character the slot cannot keep is
    // refused, naming its cell.
    QString textForSlot(int row, int col, int width)
    {
        if (!ok())
            return {};
        const QString t = slotCellText(raw(row, col), width);
        if (!storableText(t)) {
            refuseUnstorableCell(row, col);
            return {};
        }
        return t;
    }
    double real(int row, int col)
    {
        if (!ok())
            return 0;
        if (const auto v = numtext::parseReal(raw(row, col), m_sep))
            return *v;
        refuseCell(m_shell.text(1181), row, col);
        return 0;
    }
    // A real that must lie in [low, high].
    double real(int row, int col, double low, double high)
    {
        const double v = real(row, col);
        if (ok() && !(v >= low && v <= high)) {
            refuseCell(m_shell.text(1554), row, col);
            return 0;
        }
        return ok() ? v : 0;
    }
    // The reference of a cell of the sheet loaded last: 'Sheet'!B9.
    QString cellRef(int row, int col) const { return ref(row, col); }
    // A refusal naming a cell of the sheet loaded last, after a detail that
    // ends on "in the cell" as the import's own cell refusals do.
    void refuseCell(const QString &detail, int row, int col)
    {
        fail(detail + QLatin1Char(' ') + ref(row, col) + QLatin1Char('.'));
    }
    // The refusal of a text the slot cannot keep: the shared message (shell
    // text 1452), then the cell after a colon.
    void refuseUnstorableCell(int row, int col)
    {
        fail(m_shell.text(kTextUnstorableCharacters) + QStringLiteral(": ") + ref(row, col) + QLatin1Char('.'));
    }
    qint32 integer(int row, int col)
    {
        if (!ok())
            return 0;
        if (const auto v = numtext::parseInt(raw(row, col)))
            return *v;
        refuseCell(m_shell.text(1181), row, col);
        return 0;
    }
    // An integer that sizes something: it must lie in [low, high] (and not
    // be 1 when noOne is set, as for table points).
    qint32 count(int row, int col, qint32 low, qint32 high, bool noOne = false)
    {
        const qint32 v = integer(row, col);
        if (ok() && (v < low || v > high || (noOne && v == 1))) {
            refuseCell(m_shell.text(1182), row, col);
            return 0;
        }
        return ok() ? v : 0;
    }
    QString absenceMark(int row, int col) const
    {
        return trimmedText(raw(row, col)).isEmpty() ? QString() : QStringLiteral("*");
    }

private:
    QString ref(int row, int col) const
    {
        return QLatin1Char('\'') + m_wb.sheetName(m_sheet) + QStringLiteral("'!") + columnLetters(col)
               + QString::number(row + 1);
    }
    void fail(const QString &detail)
    {
        if (ok())
            m_message = m_refusal + QLatin1Char(' ') + detail;
    }

    const WorkbookReader &m_wb;
    const ShellTables &m_shell;
    QChar m_sep;
    QString m_refusal;
    QString m_message;
    int m_sheet = 0;
    CellBlock m_block;
};
