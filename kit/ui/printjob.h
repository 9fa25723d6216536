#pragma once
// Prints a printout laid out by kit/printlayout.h: on the default printer
// of the print server (CUPS), at once and without a dialog, as one job of a
// PDF on the printer's paper; or, where no printer is set up (and on the
// offscreen platform unless CUPS_SERVER names a server), into a PDF file
// "Print/<name>.pdf" of the program folder under a new name each time (never
// overwriting), opened in the desktop's viewer where one is set up; the path
// is shown in the main window's status bar.
//
// Every printout is drawn at kPrintDpi with one font that has Cyrillic
// letters (DejaVu Sans). A document that cannot be painted is aborted, not
// left half-done as if finished, and a job the print server does not take
// fails; either failure is reported.

#include "frame/programcontext.h"
#include "frame/result.h"
#include "kit/printlayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QString>
#include <functional>

class QPageLayout;
class QPainter;
class QPrinterInfo;
class QWidget;

// The printout font at kPrintDpi.
QFont printFont(bool bold);

// Measures texts in printFont().
class FontMeasure : public PrintMeasure {
public:
    FontMeasure();
    int textWidth(const QString &text, bool bold) const override;
    int lineHeight(bool bold) const override;

private:
    QFontMetrics m_regular;
    QFontMetrics m_bold;
};

// Where a document is painted: a PDF, or a test's stand-in.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual bool begin(QPainter &painter) = 0;
    virtual bool newPage() = 0;
    virtual void abort() = 0;
    // After the painter has ended: whether the document reached its end.
    virtual bool finished() = 0;
    // Device pixels per pixel of kPrintDpi.
    virtual double scale() const = 0;
};

// Paints the document's operations page by page. A target that cannot
// begin, cannot start a page or fails at the end gives a failure, and a
// begun document is aborted.
Status paintDocument(const PrintDocument &doc, PrintTarget &target);

using PrintLayout = std::function<PrintDocument(const PrintMeasure &measure, int pageWidth, int pageHeight)>;

struct PrintOutcome {
    QString pdfPath;     // the PDF written, when there was no printer
    QString printerName; // the printer that printed it otherwise
    int pageCount = 0;
};

// The printable area of a PDF page (A4 upright, 10 mm margins) in pixels of kPrintDpi.
QSize pdfPrintArea();
// The page a printout for the printer is laid out on: its paper as the print
// server describes it, or the PDF page where the server describes none.
QPageLayout printerPageLayout(const QPrinterInfo &printer);

// Lays the printout out for the page of the default printer (or of an A4
// PDF page) and prints it. name: the document's name (the job's name), also
// the PDF's file name. Failures give shell-independent reasons; the caller
// words them.
Result<PrintOutcome> printOrWritePdf(const PrintLayout &layout, const QString &programDir, const QString &name);

// printOrWritePdf() for a view's print command: a PDF is handed to the
// desktop's viewer and its path shown in the status bar; a failure is shown
// as shell text 1700 + "...".
void printFromView(QWidget *view, const ProgramContext &context, const PrintLayout &layout, const QString &name);
