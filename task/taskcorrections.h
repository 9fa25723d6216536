#pragma once
// Tasks whose correction is open in a task wizard. The protocol window works
// beside a correcting wizard: it refuses to delete or hand over such a task,
// so a correction never writes the files of a deleted or solved task.

#include <QString>

void beginTaskCorrection(const QString &taskCode);
void endTaskCorrection(const QString &taskCode);
bool taskUnderCorrection(const QString &taskCode);
