/*
 * Writes a view's workbook under the program directory with the given name, then shows the written
 * file. If writing fails, the view shows an error text instead and nothing opens.
 */
#include "views/ui/viewoutput.h"

#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "kit/ui/openworkbook.h"
#include "kit/ui/printjob.h"
#include "views/solutionoutput.h"
#include "views/taskoutput.h"
#include "views/ui/solutionwindow.h"
#include "views/ui/taskwindow.h"

void exportWorkbookFromView(QWidget *view, const ProgramContext &st, const Workbook &workbook, const QString &name)
{
    const Result<QString> written = writeExportWorkbook(workbook, st.ProgramDir, name);
    if (!written) {
        showError(view, st.text(643) + QStringLiteral("..."));
        return;
    }
    showExportedWorkbook(*written);
}
