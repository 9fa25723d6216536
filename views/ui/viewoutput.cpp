#include "views/ui/viewoutput.h"

#include "dbsi/ui/openworkbook.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"

void exportWorkbookFromView(QWidget *view, const ProgramContext &st, const Workbook &workbook, const QString &name)
{
    const Result<QString> written = writeExportWorkbook(workbook, st.ProgramDir, name);
    if (!written) {
        showError(view, st.text(643) + QStringLiteral("..."));
        return;
    }
    showExportedWorkbook(*written);
}
