#pragma once
// A shell whose texts name themselves, so that a message shows which texts it
// is made of: text n reads textPattern with n for %1 ("#%1": "#12"), short
// text n shortPattern ("s%1": "s12").

#include "frame/shelltexts.h"

ShellTables numberedShell(const char *textPattern = "#%1", const char *shortPattern = "s%1", int textCount = 1800,
                          int shortTextCount = 1100);
