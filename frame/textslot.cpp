#include "frame/textslot.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <mutex>

namespace {

// The two directions of Windows-1251 <-> Unicode, built once through iconv.
// A byte the code page leaves undefined (0x98) reads as the control character
// of the same number and is written back as that byte, as the platform the
// files come from reads it: a text read from a file can always be saved again.
struct Cp1251Tables {
    std::array<char16_t, 256> toUnicode{};
    std::array<unsigned char, 65536> fromUnicode{}; // 0 = not representable
    Cp1251Tables()
    {
        iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1251");
        for (int b = 0; b < 256; ++b) {
            char in = char(b);
            char out[4] = {};
            char *pin = &in;
            char *pout = out;
            size_t inLeft = 1, outLeft = sizeof out;
            char16_t u = 0xFFFD;
            if (cd != iconv_t(-1) && iconv(cd, &pin, &inLeft, &pout, &outLeft) != size_t(-1) && outLeft == 2)
                u = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
            else if (b < 128 || cd != iconv_t(-1))
                u = char16_t(b); // ASCII, and the byte 0x98 the code page leaves undefined
            if (cd != iconv_t(-1))
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            toUnicode[size_t(b)] = u;
            if (b != 0)
                fromUnicode[u] = uchar(b);
        }
        if (cd != iconv_t(-1))
            iconv_close(cd);
    }
};

const Cp1251Tables &tables()
{
    static const Cp1251Tables t;
    return t;
}

} // namespace

namespace cp1251 {

QString decode(QByteArrayView bytes)
{
    // Windows-1251 keeps the ASCII bytes as they are: a text of them alone
    // needs no table (and a program that meets no other byte never builds it).
    QString s(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(s.data());
    qsizetype i = 0;
    for (; i < bytes.size() && uchar(bytes[i]) < 0x80; ++i)
        out[i] = char16_t(uchar(bytes[i]));
    if (i < bytes.size()) {
        const auto &t = tables();
        for (; i < bytes.size(); ++i)
            out[i] = t.toUnicode[uchar(bytes[i])];
    }
    return s;
}

QByteArray encode(const QString &text)
{
    const auto &t = tables();
    QByteArray b;
    b.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t u = text[i].unicode();
        unsigned char c = u == 0 ? 0 : t.fromUnicode[u];
        b[i] = (u != 0 && c == 0) ? '?' : char(c);
    }
    return b;
}

bool representable(const QString &text)
{
    const auto &t = tables();
    for (QChar ch : text)
        if (ch.unicode() != 0 && t.fromUnicode[ch.unicode()] == 0)
            return false;
    return true;
}

} // namespace cp1251

QString slotText(QByteArrayView image, int n)
{
    if (image.isEmpty())
        return {};
    const qsizetype len = std::min<qsizetype>({uchar(image[0]), n, image.size() - 1});
    return cp1251::decode(image.sliced(1, len));
}

QString readSlot(ByteReader &r, int n)
{
    return slotText(r.view(qsizetype(n) + 1), n);
}

QByteArray slotImage(const QString &text, int n)
{
    QByteArray chars = cp1251::encode(text.left(n));
    QByteArray img(n + 1, '\0');
    img[0] = char(chars.size());
    std::copy(chars.begin(), chars.end(), img.begin() + 1);
    return img;
}

void writeSlot(ByteWriter &w, const QString &text, int n)
{
    w.bytes(slotImage(text, n));
}
