#pragma once
// The statistics menu's print and export commands (registered in
// app/windows.cpp for the statistics view): the model of the view printed
// (kit/ui/printjob.h) or written as a workbook into the folder Export.

class QWidget;

void printStatisticsView(QWidget *view);
void exportStatisticsView(QWidget *view);
