#pragma once
// The one builder of raw little-endian byte images for tests: files built
// field by field (with deliberate faults a writer of the program never
// makes), fields patched in place in an image, and zip packages of stored
// parts for the workbook checks.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <cstring>

// Fields written in place into an image (at must lie inside it).
inline void putInt32(QByteArray &b, qsizetype at, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((quint32(v) >> (8 * i)) & 0xFF);
}
inline void putReal(QByteArray &b, qsizetype at, double v)
{
    quint64 u = 0;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        b[at + i] = char((u >> (8 * i)) & 0xFF);
}
// A text slot: its length byte, then its characters.
inline void putSlot(QByteArray &b, qsizetype at, const QByteArray &latin)
{
    b[at] = char(latin.size());
    std::memcpy(b.data() + at + 1, latin.constData(), size_t(latin.size()));
}

class RawImage {
public:
    // An image of n zero bytes, to be filled field by field.
    static RawImage zeroed(qsizetype n) { return RawImage(QByteArray(n, '\0')); }

    RawImage() = default;
    explicit RawImage(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    RawImage &u16(quint32 v) { return put(v, 2); }
    RawImage &u32(quint32 v) { return put(v, 4); }
    RawImage &i32(qint32 v) { return put(quint32(v), 4); }
    RawImage &real(double v)
    {
        quint64 u = 0;
        std::memcpy(&u, &v, 8);
        put(quint32(u), 4);
        return put(quint32(u >> 32), 4);
    }
    RawImage &bytes(const QByteArray &b)
    {
        m_bytes += b;
        return *this;
    }
    RawImage &zeros(qsizetype n) { return bytes(QByteArray(n, '\0')); }

    // Overwrites a field at a byte offset.
    RawImage &set16(qsizetype at, quint32 v) { return setAt(at, v, 2); }
    RawImage &set32(qsizetype at, quint32 v) { return setAt(at, v, 4); }
    RawImage &setInt32(qsizetype at, qint32 v) { return setAt(at, quint32(v), 4); }
    RawImage &setReal(qsizetype at, double v)
    {
        putReal(m_bytes, at, v);
        return *this;
    }
    RawImage &setSlot(qsizetype at, const QByteArray &latin)
    {
        putSlot(m_bytes, at, latin);
        return *this;
    }

    quint32 u16At(qsizetype at) const { return fieldAt(at, 2); }
    quint32 u32At(qsizetype at) const { return fieldAt(at, 4); }

    qsizetype size() const { return m_bytes.size(); }
    const QByteArray &data() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    RawImage &put(quint32 v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_bytes.append(char((v >> (8 * i)) & 0xFF));
        return *this;
    }
    RawImage &setAt(qsizetype at, quint32 v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_bytes[at + i] = char((v >> (8 * i)) & 0xFF);
        return *this;
    }
    quint32 fieldAt(qsizetype at, int n) const
    {
        quint32 v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | quint8(m_bytes[at + i]);
        return v;
    }

    QByteArray m_bytes;
};

// An image with one 32-bit field replaced.
inline QByteArray patchedInt32(const QByteArray &image, qsizetype at, qint32 v)
{
    return RawImage(image).setInt32(at, v);
}

// A zip package whose parts (name, content) are stored unpacked, in order.
inline QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>> &parts)
{
    const auto crc32 = [](const QByteArray &data) {
        quint32 c = 0xFFFFFFFFu;
        for (char ch : data) {
            c ^= quint8(ch);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    RawImage out;
    RawImage dir;
    for (const auto &[name, data] : parts) {
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32(data);
        out.u32(0x04034b50u).u16(20).u16(0).u16(0).u16(0).u16(0).u32(crc).u32(quint32(data.size()))
            .u32(quint32(data.size())).u16(quint32(name.size())).u16(0).bytes(name).bytes(data);
        dir.u32(0x02014b50u).u16(20).u16(20).u16(0).u16(0).u16(0).u16(0).u32(crc).u32(quint32(data.size()))
            .u32(quint32(data.size())).u16(quint32(name.size())).u16(0).u16(0).u16(0).u16(0).u32(0).u32(offset)
            .bytes(name);
    }
    const quint32 dirOffset = quint32(out.size());
    out.bytes(dir).u32(0x06054b50u).u16(0).u16(0).u16(quint32(parts.size())).u16(quint32(parts.size()))
        .u32(quint32(dir.size())).u32(dirOffset).u16(0);
    return out;
}
