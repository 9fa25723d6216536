#include "kit/ui/printjob.h"

#include "frame/fileio.h"
#include "frame/paths.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "kit/ui/openworkbook.h"

#include <QBuffer>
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

namespace {

constexpr int kFontPixels = 67; // 8 points at kPrintDpi
constexpr int kPenWidth = 3;    // about an eighth of a millimetre

QString printFamily()
{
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

class PdfTarget : public PrintTarget {
public:
    PdfTarget(QIODevice *out, const QString &title) : m_writer(out)
    {
        m_writer.setResolution(kPrintDpi);
        m_writer.setPageLayout(pdfPageLayout());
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

class PrinterTarget : public PrintTarget {
public:
    explicit PrinterTarget(QPrinter &printer) : m_printer(printer) {}
    bool begin(QPainter &painter) override { return painter.begin(&m_printer); }
    bool newPage() override { return m_printer.newPage(); }
    void abort() override { m_printer.abort(); }
    bool finished() override
    {
        return m_printer.printerState() != QPrinter::Error && m_printer.printerState() != QPrinter::Aborted;
    }
    double scale() const override { return double(m_printer.resolution()) / kPrintDpi; }

private:
    QPrinter &m_printer;
};

bool onOffscreenPlatform() { return QGuiApplication::platformName() == QStringLiteral("offscreen"); }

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
                return fail(QStringLiteral("the printer failed at page %1").arg(page + 1));
            }
            ++page;
            break;
        }
    }
    const bool ended = painter.end();
    if (!ended || !target.finished()) {
        if (ended)
            target.abort();
        return fail(QStringLiteral("the printer failed to finish the document"));
    }
    return {};
}

Result<PrintOutcome> printOrWritePdf(const PrintLayout &layout, const QString &programDir, const QString &name)
{
    const FontMeasure measure;
    PrintOutcome outcome;
    const QPrinterInfo printer = onOffscreenPlatform() ? QPrinterInfo() : QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) {
        QPrinter device(printer, QPrinter::HighResolution);
        device.setDocName(name);
        const QRect area = device.pageLayout().paintRectPixels(kPrintDpi);
        const PrintDocument doc = layout(measure, area.width(), area.height());
        PrinterTarget target(device);
        if (Status s = paintDocument(doc, target); !s)
            return s.failure();
        outcome.printerName = printer.printerName();
        outcome.pageCount = doc.pageCount;
        return outcome;
    }
    const QRect area = pdfPageLayout().paintRectPixels(kPrintDpi);
    const PrintDocument doc = layout(measure, area.width(), area.height());
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        PdfTarget target(&bytes, name);
        if (Status s = paintDocument(doc, target); !s)
            return s.failure();
    }
    const QString path = freshFilePath(programPath(programDir, QStringLiteral("Print")), name, QStringLiteral(".pdf"));
    if (path.isEmpty())
        return fail(QStringLiteral("%1: no free file name in the folder Print").arg(name));
    if (Status saved = saveFileAtomically(path, bytes.data()); !saved)
        return saved.failure();
    outcome.pdfPath = path;
    outcome.pageCount = doc.pageCount;
    return outcome;
}

void printFromView(QWidget *view, const PrintLayout &layout, const QString &name)
{
    const AppState &st = appState();
    const Result<PrintOutcome> r = printOrWritePdf(layout, st.ProgramDir, name);
    if (!r) {
        showError(view, st.text(1700) + QStringLiteral("...") + QStringLiteral("\n") + r.message());
        return;
    }
    if (!r->pdfPath.isEmpty()) {
        showExportedWorkbook(r->pdfPath); // the status bar names it; the desktop opens it
        return;
    }
    if (auto *main = qobject_cast<QMainWindow *>(mainWindow()))
        main->statusBar()->showMessage(st.text(1701) + QLatin1Char(' ') + r->printerName);
}
