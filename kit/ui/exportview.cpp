/*
 * Writes the workbook through writeExportWorkbook and shows the written path; a failed write only
 * shows text 643 followed by "...".
 */
#include "kit/ui/exportview.h"

#include "frame/ui/messages.h"
#include "kit/ui/openworkbook.h"

void exportWorkbookFromView(QWidget *view, const ProgramContext &st, const Workbook &workbook, const QString &name)
{
    const Result<QString> written = writeExportWorkbook(workbook, st.ProgramDir, name);
    if (!written) {
        showError(view, st.text(643) + QStringLiteral("..."));
        return;
    }
    showExportedWorkbook(*written);
}
