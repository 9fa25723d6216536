// Steps 4 and 5 of the database wizard for the types whose records own
// sub-lists: purchase and sale variants (type 3), sale prices, sale-time
// point counts and sale-time points (type 4), table functions (type 7).

#include "dbsi/dbsinames.h"
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/wizardgrid.h"
#include "dbsi/wizardchecks.h"
#include "dbsi/numtext.h"
#include "dbsi/wizardsubgrids.h"
#include "frame/binio.h"
#include "frame/fileio.h"
#include "frame/paths.h"
#include "frame/textslot.h"
#include "frame/ui/hyphenatelabel.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel *pageLabel(QWidget *parent, const char *name, int y)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->move(300, y);
    return l;
}

void centre(QLabel *l)
{
    l->adjustSize();
    l->move(centredLeft(427, l->width()), l->y());
}

} // namespace

void DatabaseWizard::buildVariantPages()
{
    auto page = [this](const char *name) {
        auto *g = new QGroupBox(this);
        g->setObjectName(QString::fromLatin1(name));
        g->setGeometry(6, 6, 854, 395);
        g->hide();
        return g;
    };
    gbWindow_4 = page("gbWindow_4");
    gbWindow_5 = page("gbWindow_5");
    L4_1 = pageLabel(gbWindow_4, "L4_1", 104);
    L4_2 = pageLabel(gbWindow_4, "L4_2", 104);
    Label52 = pageLabel(gbWindow_5, "Label52", 104);
    anom_5 = pageLabel(gbWindow_5, "anom_5", 122);
    auto grid = [this](QWidget *parent, const char *name, int cols, QList<int> widths) {
        auto *g = new WizardGrid(QString::fromLatin1(name), cols, parent);
        int w = 0;
        for (int x : widths)
            w += x;
        g->setGeometry(10, parent == gbWindow_5 ? 140 : 124, w + 22, parent == gbWindow_5 ? 248 : 264);
        g->setColumnWidths(widths);
        g->hide();
        return g;
    };
    Table21 = grid(gbWindow_4, "Table21", 7, {42, 250, 40, 60, 110, 110, 150});
    Table22 = grid(gbWindow_4, "Table22", 6, {42, 250, 100, 40, 90, 160});
    Table2 = grid(gbWindow_4, "Table2", 6, {42, 250, 40, 60, 160, 160});
    Table3 = grid(gbWindow_5, "Table3", 6, {42, 250, 40, 80, 170, 170});
    Table31 = grid(gbWindow_5, "Table31", 7, {42, 230, 40, 80, 60, 150, 150});
    // Which columns take input and how long a typed text may grow.
    auto setup = [](WizardGrid *g, QList<std::pair<int, int>> limits) {
        QList<int> editable;
        for (const auto &[c, l] : limits)
            editable << c;
        g->grid()->setEditableColumns(editable);
        g->columnLimit = [limits](int col) {
            for (const auto &[c, l] : limits)
                if (c == col)
                    return l;
            return -1;
        };
    };
    setup(Table21, {{4, 3}, {5, 3}, {6, 10}});
    setup(Table2, {{4, 6}, {5, 6}});
    setup(Table3, {{4, 10}, {5, 8}});
    setup(Table31, {{5, 6}, {6, 6}});
    setup(Table22, {{5, 10}});
    Table22->columnLimit = [this](int col) { return col == 5 ? (m_table22Content == 1 ? 10 : 2) : -1; };
}

void DatabaseWizard::setSubGridTitles()
{
    const QString sp = QStringLiteral(" ");
    const WizardVocabulary &v = m_v;
    const DbsiHeader &h = m_s.db.Header;
    const QString ssn = v.SourceShortName;
    const QString number = trimmedText(text(904)) + sp + ssn;
    const QString description = trimmedText(text(590)) + sp + ssn;
    const QString mark = text(707) + QStringLiteral(" (*)");
    const QString money = QStringLiteral(" (") + h.MoneyUnit + QStringLiteral(")");
    const QString revenueVariant = text(49) + sp + ssn;
    m_rawTitles[Table21] = {number, description, mark, text(50) + sp + ssn, text(362) + sp + ssn + sp + text(39),
                            text(345) + sp + ssn + sp + text(39),
                            text(225) + sp + v.ModeGroupWord1 + sp + ssn + money};
    m_rawTitles[Table22] = {number,
                            description,
                            text(880) + sp + v.ModeGroupWord1 + sp + ssn + money,
                            mark,
                            revenueVariant,
                            m_table22Content == 1 ? text(557) + sp + v.ModeGroupWord1 + sp + ssn + QStringLiteral(" (")
                                                        + text(933) + QStringLiteral(")") + money
                                                  : text(959) + sp + ssn + QStringLiteral(" (0, >=2 и <=10)")};
    m_rawTitles[Table2] = {number,
                           description,
                           mark,
                           text(520),
                           text(228) + sp + ssn + sp + text(248) + QStringLiteral(" (") + h.TimeUnit + QStringLiteral(")"),
                           text(232) + sp + ssn + QStringLiteral("; 2)") + text(773) + sp + ssn};
    m_rawTitles[Table3] = {number,
                           description,
                           mark,
                           revenueVariant,
                           text(558) + sp + ssn + QStringLiteral(" (") + text(787) + QStringLiteral(")") + money,
                           text(561) + sp + ssn + QStringLiteral(" (1/") + h.TimeUnit + QStringLiteral(")")};
    m_rawTitles[Table31] = {number,
                            description,
                            mark,
                            revenueVariant,
                            text(520) + sp + ssn,
                            text(229) + QStringLiteral(" (") + h.TimeUnit + QStringLiteral(")"),
                            text(235) + sp + ssn};
    for (WizardGrid *g : {Table21, Table22, Table2, Table3, Table31})
        applyTitles(g);
}

void DatabaseWizard::buildPage4Captions()
{
    const QString sp = QStringLiteral(" ");
    const int type = m_s.db.Header.TaskType;
    m_table22Content = 1;
    setSubGridTitles();
    L4_1->setVisible(type == 7);
    L4_2->setVisible(type == 3 || type == 4);
    if (type == 3)
        L4_2->setText(text(212) + sp + m_v.ModeGroupName + QStringLiteral(":"));
    if (type == 4)
        L4_2->setText(text(m_s.flow.writeMainFile ? 210 : 107) + sp + m_v.SourceShortName + sp + text(38) + sp
                      + m_v.ModeGroupAbbrev + QStringLiteral(":"));
    if (type == 7)
        L4_1->setText(text(216) + sp + m_v.SourceShortName + QStringLiteral(" (") + text(276) + QStringLiteral("):"));
    centre(L4_2);
    L4_1->adjustSize();
    Table2->setVisible(type == 7);
    Table21->setVisible(type == 3);
    Table22->setVisible(type == 4);
}

// One row per sub-record of every record, pre-filled from the sub-records held
// before step 3 (a value below the tolerance shows as 0).
void DatabaseWizard::buildStep4Grid()
{
    DbsiDatabase &db = m_s.db;
    const int type = db.Header.TaskType;
    const QList<QStringList> &recordRows = recordGrid()->grid()->rows();
    auto real = [this](double &x) {
        if (x < kWizardTolerance)
            x = 0;
        return numtext::formatGeneral(x, m_separator);
    };
    QList<QStringList> rows;
    for (int r = 0; r < recordRows.size(); ++r) {
        const QString mark = m_s.deleteMarks.value(r) ? QStringLiteral(" *") : QString();
        const int held = r < m_s.previousVariantCounts.size() ? m_s.previousVariantCounts[r].first : 0;
        const QString desc = recordRows[r].value(1);
        if (type == 3) {
            const int n = db.Type3Records[r].PurchaseVariantCount;
            for (int i = 0; i < n; ++i) {
                QStringList row{recordLabel(r, i), i ? QString() : desc, mark, subLabel(i, 4)};
                if (i < held && r < db.PurchaseVariants.size() && i < db.PurchaseVariants[r].size()) {
                    PurchaseVariant &p = db.PurchaseVariants[r][i];
                    row << QString::number(p.MinLot) << (p.MaxLot < 1 ? QString() : QString::number(p.MaxLot))
                        << real(p.UnitCost);
                }
                rows << row;
            }
        } else if (type == 4) {
            const int n = db.Type4Records[r].RevenueVariantCount;
            for (int i = 0; i < n; ++i) {
                QStringList row{recordLabel(r, i), i ? QString() : desc, i ? QString() : recordRows[r].value(2), mark,
                                subLabel(i, 9)};
                if (i < held && r < db.RevenueVariants.size() && i < db.RevenueVariants[r].size())
                    row << real(db.RevenueVariants[r][i].SalePrice);
                rows << row;
            }
        } else {
            const int n = db.Records[r].TablePointCount;
            for (int i = 0; i < n; ++i) {
                QStringList row{recordLabel(r, i), i ? QString() : desc, mark, subLabel(i, 9)};
                if (i < held && r < db.TablePoints.size() && i < db.TablePoints[r].size()) {
                    TablePoint &p = db.TablePoints[r][i];
                    row << real(p.Argument) << real(p.Value);
                }
                rows << row;
            }
        }
    }
    WizardGrid *g = type == 3 ? Table21 : type == 4 ? Table22 : Table2;
    g->setTypingLocked(type == 4 && (m_s.flow.formMode == 1 || m_s.flow.formMode == 2) && !m_s.flow.writeMainFile);
    g->grid()->setRows(std::move(rows));
}

void DatabaseWizard::showGridFailure(WizardGrid *grid, const WizardCheck &check)
{
    grid->scrollRowToTop(check.row);
    showWarning(this, check.message);
    if (!check.message2.isEmpty())
        showWarning(this, check.message2);
    grid->setFocus();
}

void DatabaseWizard::ValidateVariantGrids()
{
    DbsiDatabase &db = m_s.db;
    const int type = db.Header.TaskType;
    const QString sp = QStringLiteral(" ");
    Label52->setText(type == 3 ? text(214) + sp + m_v.ModeGroupName + QStringLiteral(":")
                               : text(210) + sp + m_v.SourceShortName + sp + text(35) + sp + m_v.ModeGroupAbbrev
                                     + QStringLiteral(":"));
    centre(Label52);
    Table3->setVisible(type == 3);
    Table31->setVisible(type == 4);
    if (type == 3) {
        db.PurchaseVariants.resize(db.Type3Records.size());
        QList<qint32> counts;
        for (qsizetype r = 0; r < db.Type3Records.size(); ++r) {
            db.PurchaseVariants[r].resize(db.Type3Records[r].PurchaseVariantCount);
            counts << db.Type3Records[r].PurchaseVariantCount;
        }
        const WizardCheck c = checkPurchaseVariants(Table21->grid()->rows(), counts, m_separator, db.PurchaseVariants,
                                                    m_state.Shell, m_v);
        if (!c.ok)
            return showGridFailure(Table21, c);
        // Step 5's grid: the sale variants.
        QList<QStringList> rows;
        const QList<QStringList> &recordRows = Table12->grid()->rows();
        for (int r = 0; r < db.Type3Records.size(); ++r) {
            const int held = r < m_s.previousVariantCounts.size() ? m_s.previousVariantCounts[r].second : 0;
            for (int i = 0; i < db.Type3Records[r].SaleVariantCount; ++i) {
                QStringList row{recordLabel(r, i), i ? QString() : recordRows.value(r).value(1),
                                m_s.deleteMarks.value(r) ? QStringLiteral(" *") : QString(), subLabel(i, 4)};
                if (i < held && r < db.SaleVariants.size() && i < db.SaleVariants[r].size()) {
                    SaleVariant &sv = db.SaleVariants[r][i];
                    if (sv.RetailPrice < kWizardTolerance)
                        sv.RetailPrice = 0;
                    if (sv.RequestIntensity < kWizardTolerance)
                        sv.RequestIntensity = 0;
                    row << numtext::formatGeneral(sv.RetailPrice, m_separator)
                        << numtext::formatGeneral(sv.RequestIntensity, m_separator);
                }
                rows << row;
            }
        }
        Table3->grid()->setRows(std::move(rows));
        m_s.flow.forward();
        showPage(gbWindow_5);
        Table3->setFocus();
        updateCaption();
        return;
    }
    if (type == 7) {
        const WizardCheck c = checkTableFunctionGrid(Table2->grid()->rows(), m_separator, db.TablePoints, m_state.Shell);
        if (!c.ok)
            return showGridFailure(Table2, c);
        m_s.flow.forward();
        showPage(gbWindow_6);
        updateCaption();
        return;
    }
    // Type 4: the sale prices are checked once, on the first pass.
    if (m_s.flow.currentSupplement == 0) {
        QList<QList<RevenueVariant>> prices = db.RevenueVariants;
        prices.resize(db.Type4Records.size());
        for (qsizetype r = 0; r < db.Type4Records.size(); ++r)
            prices[r].resize(db.Type4Records[r].RevenueVariantCount);
        const WizardCheck c = checkSalePrices(Table22->grid()->rows(), m_separator, prices, m_state.Shell);
        if (!c.ok)
            return showGridFailure(Table22, c);
        db.RevenueVariants = prices;
    }
    const bool reviewing = m_s.flow.formMode == 3 || m_s.flow.formMode == 4;
    if (reviewing && m_s.flow.supplementCount > 0) {
        btnPrev->setEnabled(false);
        if (!readCurrentSupplement())
            return;
    }
    if (ndop_6)
        ndop_6->setText(QString::number(reviewing ? m_s.flow.supplementCount : (m_s.flow.writeSupplement ? 1 : 0)));
    if (reviewing && m_s.flow.supplementCount == 0)
        m_s.flow.writeSupplement = false;
    if (m_s.flow.writeMainFile && !m_s.flow.writeSupplement) {
        m_s.flow.step = 6;
        showPage(gbWindow_6);
        updateCaption();
        return;
    }
    showPointCounts();
}

void DatabaseWizard::showPointCounts()
{
    const QString sp = QStringLiteral(" ");
    const DbsiDatabase &db = m_s.db;
    const bool reviewing = m_s.flow.formMode == 3 || m_s.flow.formMode == 4;
    QList<QStringList> rows = Table22->grid()->rows();
    for (QStringList &row : rows) {
        const int rec = rowLabelIndex(row.value(0));
        const int var = rowLabelIndex(row.value(4));
        const int held = rec >= 0 && rec < m_s.previousVariantCounts.size() ? m_s.previousVariantCounts[rec].first : 0;
        QString count;
        if (var >= 0 && var < held) {
            int n = 0;
            if (reviewing)
                n = m_s.supplementPointCounts.value(rec).value(var);
            else if (rec < db.RevenueVariants.size() && var < db.RevenueVariants[rec].size())
                n = db.RevenueVariants[rec][var].PointCount;
            count = QString::number(n);
        }
        while (row.size() < 6)
            row << QString();
        row[5] = count;
    }
    Table22->grid()->setRows(rows);
    m_table22Content = 2;
    Table22->setTypingLocked(false);
    setSubGridTitles();
    L4_2->setText(text(215) + sp + m_v.SourceShortName + sp + text(35) + sp + m_v.ModeGroupAbbrev + QStringLiteral(":"));
    centre(L4_2);
    m_s.flow.step = 4;
    m_s.flow.pointCountStage = true;
    showPage(gbWindow_4);
    Table22->setFocus();
    updateCaption();
}

void DatabaseWizard::backToSalePrices()
{
    const QString sp = QStringLiteral(" ");
    QList<QStringList> rows = Table22->grid()->rows();
    for (QStringList &row : rows) {
        const int rec = rowLabelIndex(row.value(0));
        const int var = rowLabelIndex(row.value(4));
        QString price;
        if (rec >= 0 && rec < m_s.db.RevenueVariants.size() && var >= 0 && var < m_s.db.RevenueVariants[rec].size()) {
            double &x = m_s.db.RevenueVariants[rec][var].SalePrice;
            if (x < kWizardTolerance)
                x = 0;
            price = numtext::formatGeneral(x, m_separator);
        }
        while (row.size() < 6)
            row << QString();
        row[5] = price;
    }
    Table22->grid()->setRows(rows);
    m_table22Content = 1;
    Table22->setTypingLocked((m_s.flow.formMode == 1 || m_s.flow.formMode == 2) && !m_s.flow.writeMainFile);
    setSubGridTitles();
    L4_2->setText(text(m_s.flow.writeMainFile ? 210 : 107) + sp + m_v.SourceShortName + sp + text(38) + sp
                  + m_v.ModeGroupAbbrev + QStringLiteral(":"));
    centre(L4_2);
    showPage(gbWindow_4);
    Table22->setFocus();
}

void DatabaseWizard::BuildSaleTimeGrid()
{
    DbsiDatabase &db = m_s.db;
    bool anyZero = false;
    const WizardCheck c = checkPointCounts(Table22->grid()->rows(), m_state.Shell, &anyZero);
    if (!c.ok)
        return showGridFailure(Table22, c);
    if (anyZero)
        showInformation(this, recordWithoutTableNotice(m_state.Shell, m_v));
    // Held points: the points of the supplement read (review) or entered before.
    const QList<QList<QList<TablePoint>>> held = m_s.saleTimes;
    const QList<QStringList> &recordRows = Table13->grid()->rows();
    QList<QStringList> rows;
    int lastRecord = -1;
    for (const QStringList &row : Table22->grid()->rows()) {
        if (!trimmedText(row.value(3)).isEmpty())
            continue;
        const int rec = rowLabelIndex(row.value(0));
        const int var = rowLabelIndex(row.value(4));
        const int count = numtext::parseInt(row.value(5)).value_or(0);
        for (int j = 0; j < count; ++j) {
            const bool firstOfRecord = rec != lastRecord;
            lastRecord = rec;
            QStringList out{(firstOfRecord ? QString() : QStringLiteral("  ")) + QString::number(rec + 1),
                            j == 0 ? (firstOfRecord ? QString() : QStringLiteral("  ")) + recordRows.value(rec).value(1)
                                   : QString(),
                            QString(),
                            (j == 0 ? QString() : QStringLiteral("  ")) + QString::number(var + 1),
                            subLabel(j, 9)};
            const bool inRange = rec < m_s.previousRecordCount && rec < held.size() && var < held[rec].size()
                                 && j < held[rec][var].size();
            if (inRange) {
                TablePoint p = held[rec][var][j];
                out << numtext::formatGeneral(p.Argument < kWizardTolerance ? 0 : p.Argument, m_separator)
                    << numtext::formatGeneral(p.Value < kWizardTolerance ? 0 : p.Value, m_separator);
            }
            rows << out;
        }
    }
    Table31->grid()->setRows(std::move(rows));
    Q_UNUSED(db);
    m_s.flow.step = 5;
    showPage(gbWindow_5);
    Table31->setFocus();
    updateCaption();
}

void DatabaseWizard::ValidateSalePage()
{
    DbsiDatabase &db = m_s.db;
    if (db.Header.TaskType == 3) {
        db.SaleVariants.resize(db.Type3Records.size());
        for (qsizetype r = 0; r < db.Type3Records.size(); ++r)
            db.SaleVariants[r].resize(db.Type3Records[r].SaleVariantCount);
        const WizardCheck c = checkSaleVariants(Table3->grid()->rows(), m_separator, db.SaleVariants, m_state.Shell, m_v);
        if (!c.ok)
            return showGridFailure(Table3, c);
        m_s.flow.step = 6;
        showPage(gbWindow_6);
        updateCaption();
        return;
    }
    if (!m_s.flow.writeSupplement)
        return;
    for (const QStringList &row : Table22->grid()->rows()) {
        if (!trimmedText(row.value(3)).isEmpty())
            continue;
        const int rec = rowLabelIndex(row.value(0));
        const int var = rowLabelIndex(row.value(4));
        if (rec >= 0 && rec < db.RevenueVariants.size() && var >= 0 && var < db.RevenueVariants[rec].size())
            db.RevenueVariants[rec][var].PointCount = numtext::parseInt(row.value(5)).value_or(0);
    }
    QList<QList<QList<TablePoint>>> times = m_s.saleTimes;
    times.resize(db.Type4Records.size());
    for (qsizetype r = 0; r < db.Type4Records.size(); ++r) {
        times[r].resize(db.Type4Records[r].RevenueVariantCount);
        for (qsizetype v = 0; v < times[r].size(); ++v)
            times[r][v].resize(db.RevenueVariants.value(r).value(v).PointCount);
    }
    m_s.saleTimes = times;
    const WizardCheck c = checkSaleTimeGrid(Table31->grid()->rows(), m_separator, m_s.saleTimes, m_state.Shell);
    if (!c.ok)
        return showGridFailure(Table31, c);
    m_s.supplement.SaleTimePoints = m_s.saleTimes;
    const bool reviewing = m_s.flow.formMode == 3 || m_s.flow.formMode == 4;
    if (reviewing && m_s.flow.supplementCount > 0) {
        // Correction keeps each supplement until the last step writes every file together.
        if (m_s.flow.formMode == 3)
            m_s.pendingSupplements.append({m_s.supplementCipher, m_s.supplement});
        if (m_s.flow.currentSupplement < m_s.flow.supplementCount - 1) {
            m_s.flow.forward(); // the next supplement's point counts
            m_s.flow.step = 4;
            ValidateVariantGrids();
            return;
        }
    }
    m_s.flow.step = 6;
    showPage(gbWindow_6);
    updateCaption();
}

bool DatabaseWizard::listSupplements()
{
    m_s.supplementList.clear();
    const QString folder = m_state.path(QStringLiteral("Dbsi"));
    for (const QString &name : findFiles(folder, supplementMask(m_s.listCipher.isEmpty() ? m_s.cipher : m_s.listCipher, m_state.LanguageSuffix))) {
        DbsiSupplementHeader h;
        if (const auto head = readFileHead(folder + QLatin1Char('/') + name, kDbsiSupplementHeaderSize)) {
            ByteReader r(*head);
            h.Cipher = readSlot(r, kDbsiCipherChars);
            h.SupplementCode = readSlot(r, kSupplementCodeChars);
            h.Name = readSlot(r, kDbsiNameChars);
            h.CreationDate = readSlot(r, kDbsiDateChars);
        }
        m_s.supplementList.append({name.left(kSupplementCipherChars), h.Name});
        if (!CheckDbsiSupplementFileName(name, h)) {
            m_s.supplementList.clear();
            m_s.flow.supplementCount = 0;
            showWarning(this, supplementNameMismatchMessage(m_state.Shell, m_v, name, h.Cipher, h.SupplementCode,
                                                            m_state.LanguageSuffix));
            return false;
        }
    }
    m_s.flow.supplementCount = int(m_s.supplementList.size());
    return true;
}

bool DatabaseWizard::readCurrentSupplement()
{
    const DbsiSupplementListEntry &e = m_s.supplementList[m_s.flow.currentSupplement];
    const QString stem = supplementFileStem(m_state.ProgramDir, e.SupplementCipher, m_state.LanguageSuffix);
    DbsiSupplement sup;
    // The file holds the shape of the database as it was read.
    const DbsiReadResult r = readDbsiSupplementShaped(stem, m_s.loadedRevenueCounts, sup);
    if (!r.ok()) {
        showError(this, r.message(m_state.Shell));
        return false;
    }
    m_s.supplement = sup;
    m_s.saleTimes = sup.SaleTimePoints;
    m_s.supplementPointCounts.clear();
    for (const auto &record : sup.SaleTimePoints) {
        QList<int> counts;
        for (const auto &variant : record)
            counts << int(variant.size());
        m_s.supplementPointCounts << counts;
    }
    m_s.supplementCipher = m_s.cipher + QLatin1Char('_') + sup.Header.SupplementCode;
    showSupplementInHand(sup.Header.SupplementCode, sup.Header.Name,
                         QStringLiteral("   ") + text(1018) + QStringLiteral(": ") + sup.Header.CreationDate
                             + QStringLiteral("   ") + text(681) + QStringLiteral(": ")
                             + QString::number(m_s.flow.currentSupplement + 1) + QLatin1Char(' ') + text(244)
                             + QLatin1Char(' ') + QString::number(m_s.flow.supplementCount));
    // Its point counts on page 4 name it too, with its place among the supplements.
    placeSupplementLine(1, true,
                        sup.Header.SupplementCode + QStringLiteral(" (") + QString::number(m_s.flow.currentSupplement + 1)
                            + QLatin1Char(' ') + text(244) + QLatin1Char(' ')
                            + QString::number(m_s.flow.supplementCount) + QLatin1Char(')'),
                        sup.Header.Name);
    return true;
}

// Correction of a type-4 database: the main file and every corrected
// supplement replace their old files together, or none does.
QString DatabaseWizard::saveCorrectedType4()
{
    const QString date = dbsiDateText();
    DbsiDatabase toWrite = m_s.db;
    toWrite.Header.CreationDate = date;
    QList<PendingFile> files;
    files.append({dbsiFileStem(m_state.ProgramDir, dbsiCipher(toWrite.Header), m_state.LanguageSuffix)
                      + QStringLiteral(".dat"),
                  buildDbsiFile(toWrite, m_s.deleteMarks)});
    const QList<qint32> shape = revenueVariantCounts(m_s.db);
    for (auto [cipher, sup] : m_s.pendingSupplements) {
        sup.Header.CreationDate = date;
        files.append({supplementFileStem(m_state.ProgramDir, cipher, m_state.LanguageSuffix) + QStringLiteral(".dat"),
                      buildDbsiSupplementFile(sup, shape, m_s.deleteMarks)});
    }
    return saveFilesTogether(files);
}
