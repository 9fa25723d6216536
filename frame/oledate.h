#pragma once
// Date-times in the data files: 8-byte reals counting days from 30 December
// 1899, the time of day as the fraction.

#include <QDateTime>

double toOleDate(const QDateTime &dt);
QDateTime fromOleDate(double days);
