// Painting a printout: the PDF written where no printer is set up, read back
// with poppler's tools, and a printer that fails part of the way.

#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "kit/ui/printjob.h"
#include "tests/support/windowtest.h"
#include "kit/ui/printjob.h"
#include "tests/views/pdfchecks.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A printout of the given number of body rows, Cyrillic cells included.
PrintLayout sampleLayout(int rows)
{
    return [rows](const PrintMeasure &m, int w, int h) {
        PrintDocumentBuilder b(m, w, h);
        b.title(QStringLiteral("Решение задачи \"Проба\""));
        b.parameters({{QStringLiteral("Код задачи"), QStringLiteral("000123")}},
                     PrintDocumentBuilder::ParameterStyle::Compact, true);
        const PrintColumnLayout l(b.usableWidth(), {{0.2, true}, {0.8, true}});
        b.beginTable(l, {QStringLiteral("№"), QStringLiteral("Описание вида")});
        for (int r = 0; r < rows; ++r)
            b.row({QString::number(r + 1), QStringLiteral("Квартира %1").arg(r + 1)}, RowAdvance::Lines,
                  {PrintRule::fullWidth(l)}, r == rows - 1);
        return b.finish();
    };
}

class FailingTarget : public PrintTarget {
public:
    explicit FailingTarget(int failAtPage, bool failBegin = false) : m_failAt(failAtPage), m_failBegin(failBegin) {}
    bool begin(QPainter &painter) override { return !m_failBegin && painter.begin(&m_image); }
    bool newPage() override { return ++m_page < m_failAt; }
    void abort() override { aborted = true; }
    bool finished() override { return !aborted; }
    double scale() const override { return 0.1; }
    bool aborted = false;

private:
    QImage m_image{600, 800, QImage::Format_RGB32};
    int m_page = 1;
    int m_failAt;
    bool m_failBegin;
};

} // namespace

TEST(PrintJob, WritesANewPdfEachTimeWithItsTextsAndPages)
{
    TestFolder folder;
    const Result<PrintOutcome> first = printOrWritePdf(sampleLayout(120), folder.dir(), QStringLiteral("Решение 000123"));
    ASSERT_TRUE(first.ok()) << first.message().toStdString();
    EXPECT_EQ(first->pdfPath, folder.path(QStringLiteral("Print/Решение 000123.pdf")));
    EXPECT_GT(first->pageCount, 1);
    const Result<PrintOutcome> second = printOrWritePdf(sampleLayout(1), folder.dir(), QStringLiteral("Решение 000123"));
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->pdfPath, folder.path(QStringLiteral("Print/Решение 000123 (2).pdf")));
    EXPECT_GT(QFileInfo(first->pdfPath).size(), QFileInfo(second->pdfPath).size()); // the first stays as it was
    EXPECT_FALSE(QFileInfo::exists(first->pdfPath + QStringLiteral(".tmp~")));

    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    const QString info = runTool(QStringLiteral("pdfinfo"), {first->pdfPath});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(first->pageCount)))) << info.toStdString();
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), first->pdfPath, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Решение задачи \"Проба\""))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Код задачи: 000123")));
    EXPECT_TRUE(text.contains(QStringLiteral("Квартира 120")));
    // Every page ends with its number; the continued pages repeat the header.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), first->pageCount);
    for (int p = 0; p < first->pageCount; ++p) {
        const QStringList lines = pages[p].trimmed().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.last().trimmed(), QString::number(p + 1));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Описание вида"))) << p;
    }
}

TEST(PrintJob, AFailingPrinterAbortsTheDocument)
{
    const FontMeasure m;
    const PrintDocument doc = sampleLayout(300)(m, 4488, 6543);
    ASSERT_GE(doc.pageCount, 3);
    FailingTarget atPage3(3);
    const Status s = paintDocument(doc, atPage3);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(atPage3.aborted);
    EXPECT_TRUE(s.message().contains(QStringLiteral("page 3")));

    FailingTarget noStart(99, true);
    EXPECT_FALSE(paintDocument(doc, noStart).ok());
    EXPECT_FALSE(noStart.aborted); // nothing was begun

    FailingTarget fine(99);
    EXPECT_TRUE(paintDocument(doc, fine).ok());
    EXPECT_FALSE(fine.aborted);
}

TEST(PrintJob, TheFontHasCyrillicLettersAndMeasuresAtThePrintResolution)
{
    const QFont f = printFont(false);
    EXPECT_EQ(f.family(), QStringLiteral("DejaVu Sans"));
    const FontMeasure m;
    // 8 points at 600 dpi: a line is a little more than 67 pixels high.
    EXPECT_GE(m.lineHeight(false), 67);
    EXPECT_LE(m.lineHeight(false), 90);
    EXPECT_GT(m.textWidth(QStringLiteral("Ж"), false), 30);
    EXPECT_GT(m.textWidth(QStringLiteral("ЖЖ"), true), m.textWidth(QStringLiteral("ЖЖ"), false));
}

// The printout as the views start it, its message box recorded.
using PrintFromView = WindowTest;

TEST_F(PrintFromView, AFailedPrintoutIsReportedAndLeavesNoFile)
{
    // The folder Print cannot be made (a file holds its name): the PDF is not
    // written, and the user is told so in the shell's words.
    folder.write(QStringLiteral("Print"), QByteArray("file"));
    AppState &st = appState();
    st.Shell.texts = QStringList(1750);
    st.Shell.texts[1700] = QStringLiteral("The printout has failed");
    printFromView(nullptr, appState(), sampleLayout(3), QStringLiteral("Printout"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Error);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("The printout has failed...")));
    EXPECT_EQ(folder.read(QStringLiteral("Print")), QByteArray("file"));
}
