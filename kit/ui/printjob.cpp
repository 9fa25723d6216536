/*
 * Prints a document that a caller's layout function lays out. The layout measures text with the
 * print fonts, and paintDocument replays its text, line and page-break operations on a
 * PrintTarget. printOrWritePdf first asks for the default printer. With one, it paints a PDF for
 * that printer's page and submits it through CUPS; without one, it paints an A4 PDF and saves it
 * in the program's Print folder. printFromView reports either outcome or the failure to the user.
 */
#include "kit/ui/printjob.h"

#include "frame/fileio.h"
#include "frame/paths.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "kit/ui/openworkbook.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QTemporaryFile>

#include <cups/cups.h>

namespace {

// FontMeasure and paintDocument both use fonts of this size, so the widths a layout measures match
// what is drawn.
constexpr int kFontPixels = 67; // 8 points at kPrintDpi
constexpr int kPenWidth = 3;    // about an eighth of a millimetre

QString printFamily()
{
    // Worked out once per process: DejaVu Sans if it is installed, otherwise loaded from its usual
    // file. If loading fails, the wanted name is still returned and Qt substitutes another family.
    static const QString family = [] {
        const QString wanted = QStringLiteral("DejaVu Sans");
        if (QFontDatabase::families().contains(wanted))
            return wanted;
        const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        const QStringList loaded = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return loaded.isEmpty() ? wanted : loaded.first();
    }();
    return family;
}

// A PDF page where no printer is set up: A4 upright, with the unprintable
// edge of an ordinary printer.
QPageLayout pdfPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

// The writer's resolution is kPrintDpi, so layout pixels map one to one and the scale is 1.0.
// abort only marks the document, which makes finished() report failure.
class PdfTarget : public PrintTarget {
public:
    PdfTarget(QIODevice *out, const QString &title, const QPageLayout &page) : m_writer(out)
    {
        m_writer.setResolution(kPrintDpi);
        m_writer.setPageLayout(page);
        m_writer.setTitle(title);
        m_writer.setCreator(QStringLiteral("Lite_TARN_YE"));
    }
    bool begin(QPainter &painter) override { return painter.begin(&m_writer); }
    bool newPage() override { return m_writer.newPage(); }
    void abort() override { m_aborted = true; }
    bool finished() override { return !m_aborted; }
    double scale() const override { return 1.0; }

private:
    QPdfWriter m_writer;
    bool m_aborted = false;
};

// The printer printouts go to: the default printer of the print server.
// On the offscreen platform (where the tests run) only one of a server the
// program was pointed at (CUPS_SERVER), so that no test reaches a real printer.
QPrinterInfo chosenPrinter()
{
    // A null printer makes printOrWritePdf write a PDF file instead.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen") && qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        return {};
    return QPrinterInfo::defaultPrinter();
}

// Lays the document out for the page and paints it as a PDF.
Result<QByteArray> writePdf(const PrintLayout &layout, const QPageLayout &page, const QString &name, int &pageCount)
{
    const FontMeasure measure;
    // The layout receives the printable area's width and height in pixels at kPrintDpi, the units
    // the painter then draws in.
    const QRect area = page.paintRectPixels(kPrintDpi);
    const PrintDocument doc = layout(measure, area.width(), area.height());
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        PdfTarget target(&bytes, name, page);
        if (Status s = paintDocument(doc, target); !s)
            return s.failure();
    }
    // pageCount is set only when painting succeeded.
    pageCount = doc.pageCount;
    return bytes.data();
}

// Hands a PDF to the print server as one job on the printer; a job the
// server does not take is a failure with the server's reason.
Status submitJob(const QString &printer, const QByteArray &pdf, const QString &name)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/orvix-print-XXXXXX.pdf"));
    // The flush puts every byte on disk before the print server reads the file by its name. The
    // temporary file is removed when it leaves scope.
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        return fail(QStringLiteral("the printout cannot be written for the printer"));
    // No job options are passed (0, nullptr), and the job is titled with the document's name. A
    // job id of 0 is CUPS's sign of failure, with the reason in cupsLastErrorString.
    const int job = cupsPrintFile(printer.toLocal8Bit().constData(), QFile::encodeName(file.fileName()).constData(),
                                  name.toUtf8().constData(), 0, nullptr);
    if (job == 0)
        return fail(QStringLiteral("the printer %1 did not take the job: %2")
                        .arg(printer, QString::fromUtf8(cupsLastErrorString())));
    return {};
}

} // namespace

QFont printFont(bool bold)
{
    QFont f(printFamily());
    f.setPixelSize(kFontPixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

FontMeasure::FontMeasure() : m_regular(printFont(false)), m_bold(printFont(true)) {}

int FontMeasure::textWidth(const QString &text, bool bold) const
{
    return (bold ? m_bold : m_regular).horizontalAdvance(text);
}

int FontMeasure::lineHeight(bool bold) const { return (bold ? m_bold : m_regular).height(); }

QSize pdfPrintArea() { return pdfPageLayout().paintRectPixels(kPrintDpi).size(); }

QPageLayout printerPageLayout(const QPrinterInfo &printer)
{
    const QPageLayout page = QPrinter(printer, QPrinter::HighResolution).pageLayout();
    // Falls back to the A4 PDF page when the driver reports an invalid layout or no printable
    // area.
    return page.isValid() && !page.paintRectPixels(kPrintDpi).isEmpty() ? page : pdfPageLayout();
}

Status paintDocument(const PrintDocument &doc, PrintTarget &target)
{
    QPainter painter;
    if (!target.begin(painter))
        return fail(QStringLiteral("the printer cannot begin the document"));
    painter.scale(target.scale(), target.scale());
    QPen pen(Qt::black);
    pen.setWidth(kPenWidth);
    painter.setPen(pen);
    const QFont fonts[2] = {printFont(false), printFont(true)};
    // A text op gives the top of its line, but drawText takes the baseline. An op at y 100 in a
    // font with ascent 60 is drawn at 160.
    const int ascent[2] = {QFontMetrics(fonts[0]).ascent(), QFontMetrics(fonts[1]).ascent()};
    int page = 1;
    for (const PrintOp &op : doc.ops) {
        switch (op.kind) {
        case PrintOp::Text:
            painter.setFont(fonts[op.bold ? 1 : 0]);
            painter.drawText(op.x, op.y + ascent[op.bold ? 1 : 0], op.text);
            break;
        case PrintOp::Line: painter.drawLine(op.x, op.y, op.x2, op.y2); break;
        case PrintOp::NewPage:
            if (!target.newPage()) {
                target.abort();
                painter.end();
                // page counts the pages begun, so a failed break after page 2 reports page 3.
                return fail(QStringLiteral("the printer failed at page %1").arg(page + 1));
            }
            ++page;
            break;
        }
    }
    const bool ended = painter.end();
    // A failed end or an unfinished target both fail the document; abort is called only when end
    // itself succeeded.
    if (!ended || !target.finished()) {
        if (ended)
            target.abort();
        return fail(QStringLiteral("the printer failed to finish the document"));
    }
    return {};
}

Result<PrintOutcome> printOrWritePdf(const PrintLayout &layout, const QString &programDir, const QString &name)
{
    PrintOutcome outcome;
    const QPrinterInfo printer = chosenPrinter();
    // With a printer, the layout follows that printer's page and the PDF goes as a job. The
    // outcome names the printer and leaves pdfPath empty.
    if (!printer.isNull()) {
        const Result<QByteArray> pdf = writePdf(layout, printerPageLayout(printer), name, outcome.pageCount);
        if (!pdf)
            return pdf.failure();
        if (Status s = submitJob(printer.printerName(), *pdf, name); !s)
            return s.failure();
        outcome.printerName = printer.printerName();
        return outcome;
    }
    const Result<QByteArray> pdf = writePdf(layout, pdfPageLayout(), name, outcome.pageCount);
    if (!pdf)
        return pdf.failure();
    // Without a printer, the file is named by freshFilePath from name in the Print folder under
    // programDir. An empty path means no free name was found, and nothing is written.
    const QString path = freshFilePath(programPath(programDir, QStringLiteral("Print")), name, QStringLiteral(".pdf"));
    if (path.isEmpty())
        return fail(QStringLiteral("%1: no free file name in the folder Print").arg(name));
    if (Status saved = saveFileAtomically(path, *pdf); !saved)
        return saved.failure();
    outcome.pdfPath = path;
    return outcome;
}

void printFromView(QWidget *view, const ProgramContext &st, const PrintLayout &layout, const QString &name)
{
    const Result<PrintOutcome> r = printOrWritePdf(layout, st.ProgramDir, name);
    if (!r) {
        // Shell text 1700 followed by "...", then the failure's message on the next line.
        showError(view, st.text(1700) + QStringLiteral("...") + QStringLiteral("\n") + r.message());
        return;
    }
    // A non-empty pdfPath means no printer was used.
    if (!r->pdfPath.isEmpty()) {
        showExportedWorkbook(r->pdfPath); // the status bar names it; the desktop opens it
        return;
    }
    // The printer's name appears only when the main window is a QMainWindow with a status bar.
    if (auto *main = qobject_cast<QMainWindow *>(mainWindow()))
        main->statusBar()->showMessage(st.text(1701) + QLatin1Char(' ') + r->printerName);
}
