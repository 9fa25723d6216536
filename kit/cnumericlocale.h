#pragma once
// The workbook libraries write and read numbers with the C library's
// formatting, which follows the process locale: under a locale with a
// decimal comma they would write "0,25" into a file format that only knows
// "0.25". While one of these guards lives, the calling thread formats
// numbers the C way; the process locale and other threads are untouched.

#include <clocale>
#include <locale.h>

class CNumericLocale {
public:
    CNumericLocale()
    {
        if (locale_t base = duplocale(uselocale(nullptr))) {
            m_c = newlocale(LC_NUMERIC_MASK, "C", base); // takes base over on success
            if (!m_c)
                freelocale(base);
        }
        if (m_c)
            m_previous = uselocale(m_c);
    }
    ~CNumericLocale()
    {
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    CNumericLocale(const CNumericLocale &) = delete;
    CNumericLocale &operator=(const CNumericLocale &) = delete;

private:
    locale_t m_c = nullptr;
    locale_t m_previous = nullptr;
};
