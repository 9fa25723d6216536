#pragma once
// The one text-slot codec. Texts are Unicode inside the program and
// Windows-1251 only in the files. A slot for n characters takes n+1 bytes:
// a length byte, the characters, then zero padding. A slot limit counts
// characters; the bytes after a slot's text carry no meaning.

#include "frame/binio.h"

#include <QString>

namespace cp1251 {
QString decode(QByteArrayView bytes);
// Characters that Windows-1251 cannot hold become '?': the last guard only,
// for the texts taken for a file are checked before (frame/storabletext.h).
QByteArray encode(const QString &text);
// True when every character of the text has a Windows-1251 byte.
bool representable(const QString &text);
}

// Reads an (n+1)-byte slot; a length byte above n reads as n characters.
QString readSlot(ByteReader &r, int n);
// Decodes one slot image held in a byte array (length byte first).
QString slotText(QByteArrayView slotImage, int n);
// Writes an (n+1)-byte slot: the text cut to n characters, zero padding.
void writeSlot(ByteWriter &w, const QString &text, int n);
QByteArray slotImage(const QString &text, int n);
