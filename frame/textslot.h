#pragma once
// The one text-slot codec. Texts are Unicode inside the program and
// Windows-1251 only in the files. A slot for n characters takes n+1 bytes:
// a length byte, the characters, then zero padding. A slot limit counts
// characters; the bytes after a slot's text carry no meaning.

#include "frame/binio.h"

#include <QString>

#include <memory>

namespace cp1251 {
// True when the platform's converter reads every byte of Windows-1251 as its
// character and writes each back as its byte. Where it cannot, the codec keeps
// ASCII alone (every other byte reads as U+FFFD, no other character is
// representable) and the program ends at its start (frame/startup.h).
bool available();
QString decode(QByteArrayView bytes);
// A character that Windows-1251 cannot hold gets no byte: it is left out,
// never written as another character. The texts taken for a file are
// checked before (frame/storabletext.h), so a writer meets none.
QByteArray encode(const QString &text);
// True when every character of the text has a Windows-1251 byte.
bool representable(const QString &text);

// For the tests: while one lives, the codec converts through the converter of
// the code page named (one the platform lacks shows a program without it).
struct Tables;
class ConverterForTesting {
public:
    explicit ConverterForTesting(const char *codePage);
    ~ConverterForTesting();
    ConverterForTesting(const ConverterForTesting &) = delete;
    ConverterForTesting &operator=(const ConverterForTesting &) = delete;

private:
    std::unique_ptr<const Tables> m_tables;
};
} // namespace cp1251

// Reads an (n+1)-byte slot; a length byte above n reads as n characters.
QString readSlot(ByteReader &r, int n);
// Decodes one slot image held in a byte array (length byte first).
QString slotText(QByteArrayView slotImage, int n);
// Writes an (n+1)-byte slot: the text cut to n characters, zero padding.
void writeSlot(ByteWriter &w, const QString &text, int n);
QByteArray slotImage(const QString &text, int n);
