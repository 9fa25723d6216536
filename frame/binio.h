#pragma once
// The one binary field reader and writer of every data file: little-endian
// 32-bit integers, 8-byte reals and raw byte runs. The reader never reads past
// the bytes it was given: a read beyond the end delivers zeros and marks the
// reader as overrun, so a caller checks `ok()` once after a whole record.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(const QByteArray &data) : m_data(data) {}

    qint32 int32();
    double real();
    // n raw bytes, or fewer when the data ends (then the reader is overrun).
    QByteArray bytes(qsizetype n);
    // The same bytes seen in place, valid while the reader lives.
    QByteArrayView view(qsizetype n);
    void skip(qsizetype n);
    void seek(qsizetype pos);

    qsizetype pos() const { return m_pos; }
    qsizetype size() const { return m_data.size(); }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    // True while no read has run past the end of the data.
    bool ok() const { return !m_overrun; }
    // True when n more bytes can be read.
    bool has(qsizetype n) const { return n >= 0 && n <= remaining(); }

private:
    bool take(void *dst, qsizetype n);
    QByteArray m_data;
    qsizetype m_pos = 0;
    bool m_overrun = false;
};

class ByteWriter {
public:
    void int32(qint32 v);
    void real(double v);
    void bytes(const QByteArray &b) { m_data.append(b); }
    void zeros(qsizetype n) { m_data.append(QByteArray(n, '\0')); }
    // Room for n bytes in all, so that writing them allocates once.
    void reserve(qsizetype n) { m_data.reserve(n); }
    const QByteArray &data() const { return m_data; }
    qsizetype size() const { return m_data.size(); }

private:
    QByteArray m_data;
};
