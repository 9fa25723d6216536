#include "frame/textslot.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>

namespace {

// The code page's name for the platform's converter (iconv).
constexpr const char *kCodePage = "WINDOWS-1251";

// One character through an open converter; false when it converts nothing
// whole (no result, or more than one output unit).
bool convertOne(iconv_t cd, const char *in, size_t inSize, char *out, size_t outSize, size_t &outUsed)
{
    char *pin = const_cast<char *>(in);
    char *pout = out;
    size_t inLeft = inSize, outLeft = outSize;
    const bool done = iconv(cd, &pin, &inLeft, &pout, &outLeft) != size_t(-1) && inLeft == 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    outUsed = outSize - outLeft;
    return done;
}

} // namespace

// The two directions of Windows-1251 <-> Unicode, built once through the
// platform's converter and checked both ways: every byte must read as one
// character (ASCII as itself) and that character must write back as the byte.
// A byte the code page leaves undefined (0x98) reads as the control character
// of the same number and is written back as that byte, as the platform the
// files come from reads it: a text read from a file can always be saved again.
// Where the converter cannot be opened or fails the check, only ASCII is
// kept: every other byte reads as U+FFFD and no character beyond ASCII has a
// byte, so nothing is ever written as a character it is not (the start-up
// ends the program then, frame/startup.h).
struct cp1251::Tables {
    bool ready = false;
    std::array<char16_t, 256> toUnicode{};
    std::array<unsigned char, 65536> fromUnicode{}; // 0 = not representable

    explicit Tables(const char *codePage)
    {
        ready = readBothWays(codePage);
        if (ready)
            return;
        // Nothing of a half-built table stays: ASCII alone.
        fromUnicode.fill(0);
        for (int b = 0; b < 256; ++b) {
            toUnicode[size_t(b)] = b < 128 ? char16_t(b) : char16_t(0xFFFD);
            if (b < 128)
                fromUnicode[size_t(b)] = uchar(b);
        }
    }

private:
    bool readBothWays(const char *codePage)
    {
        const iconv_t reading = iconv_open("UTF-16LE", codePage);
        const iconv_t writing = iconv_open(codePage, "UTF-16LE");
        bool ok = reading != iconv_t(-1) && writing != iconv_t(-1);
        for (int b = 0; ok && b < 256; ++b) {
            const char in = char(b);
            char out[8] = {};
            size_t used = 0;
            char16_t u = char16_t(b);
            if (convertOne(reading, &in, 1, out, sizeof out, used) && used == 2) {
                u = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
                // ... and back: the character writes as the byte it came from.
                const char unit[2] = {char(u & 0xFF), char(u >> 8)};
                ok = convertOne(writing, unit, 2, out, sizeof out, used) && used == 1 && uchar(out[0]) == b;
            } else {
                ok = b == 0x98; // the one byte the code page leaves undefined
            }
            // The files' ASCII bytes are read without the table (decode).
            ok = ok && (b >= 128 || u == char16_t(b));
            toUnicode[size_t(b)] = u;
            if (b != 0)
                fromUnicode[u] = uchar(b);
        }
        if (reading != iconv_t(-1))
            iconv_close(reading);
        if (writing != iconv_t(-1))
            iconv_close(writing);
        return ok;
    }
};

namespace {

// The tables the codec uses: the build's converter, or one a test put in
// its place (cp1251::ConverterForTesting).
std::atomic<const cp1251::Tables *> g_testTables{nullptr};

const cp1251::Tables &tables()
{
    if (const cp1251::Tables *t = g_testTables.load(std::memory_order_acquire))
        return *t;
    static const cp1251::Tables t(kCodePage);
    return t;
}

} // namespace

namespace cp1251 {

bool available() { return tables().ready; }

ConverterForTesting::ConverterForTesting(const char *codePage) : m_tables(std::make_unique<const Tables>(codePage))
{
    g_testTables.store(m_tables.get(), std::memory_order_release);
}

ConverterForTesting::~ConverterForTesting()
{
    g_testTables.store(nullptr, std::memory_order_release);
}

QString decode(QByteArrayView bytes)
{
    // Windows-1251 keeps the ASCII bytes as they are: a text of them alone
    // needs no table.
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
    QByteArray b(text.size(), Qt::Uninitialized);
    char *out = b.data();
    qsizetype n = 0;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        const unsigned char c = t.fromUnicode[u];
        if (u == 0 || c != 0)
            out[n++] = char(c);
    }
    b.truncate(n);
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
