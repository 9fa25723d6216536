/*
 * Implements the little-endian reader and writer. Every read goes through a bounds test. On
 * failure the reader moves to the end and sets the lasting overrun flag, and does not read out of
 * bounds.
 */
#include "frame/binio.h"

#include <QtEndian>
#include <cstring>

bool ByteReader::take(void *dst, qsizetype n)
{
    if (!has(n)) {
        // Zero-filling the destination makes int32 and real return 0 after an overrun.
        std::memset(dst, 0, size_t(n));
        m_pos = m_data.size();
        m_overrun = true;
        return false;
    }
    std::memcpy(dst, m_data.constData() + m_pos, size_t(n));
    m_pos += n;
    return true;
}

qint32 ByteReader::int32()
{
    unsigned char b[4];
    take(b, 4);
    return qFromLittleEndian<qint32>(b);
}

double ByteReader::real()
{
    unsigned char b[8];
    take(b, 8);
    quint64 bits = qFromLittleEndian<quint64>(b);
    double v;
    // Copying the bytes moves the bit pattern into the double unchanged, without converting the
    // integer's value.
    std::memcpy(&v, &bits, 8);
    return v;
}

QByteArray ByteReader::bytes(qsizetype n)
{
    return view(n).toByteArray();
}

QByteArrayView ByteReader::view(qsizetype n)
{
    if (n <= 0)
        return {};
    if (!has(n)) {
        // A short read returns the bytes that remain, so its size can be smaller than n.
        const QByteArrayView part = QByteArrayView(m_data).sliced(m_pos);
        m_pos = m_data.size();
        m_overrun = true;
        return part;
    }
    const QByteArrayView out = QByteArrayView(m_data).sliced(m_pos, n);
    m_pos += n;
    return out;
}

void ByteReader::skip(qsizetype n)
{
    if (n <= 0)
        return;
    if (!has(n)) {
        m_pos = m_data.size();
        m_overrun = true;
        return;
    }
    m_pos += n;
}

void ByteReader::seek(qsizetype pos)
{
    // Seeking to exactly size() is allowed and leaves the reader at its end without an overrun.
    if (pos < 0 || pos > m_data.size()) {
        m_pos = m_data.size();
        m_overrun = true;
        return;
    }
    m_pos = pos;
}

void ByteWriter::int32(qint32 v)
{
    unsigned char b[4];
    qToLittleEndian<qint32>(v, b);
    m_data.append(reinterpret_cast<const char *>(b), 4);
}

void ByteWriter::real(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    unsigned char b[8];
    qToLittleEndian<quint64>(bits, b);
    m_data.append(reinterpret_cast<const char *>(b), 8);
}
