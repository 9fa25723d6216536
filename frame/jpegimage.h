#pragma once
// JPEG decoding through libjpeg into plain RGB rows. A damaged or oversized
// picture is refused with a reason; decoding never ends the program.

#include <QByteArray>
#include <QString>

struct RgbImage {
    int width = 0;
    int height = 0;
    QByteArray rgb;  // height rows of width * 3 bytes, red, green, blue
    QString error;   // set when the picture was refused
    bool ok() const { return error.isEmpty() && width > 0 && height > 0; }
};

// Pictures larger than maxPixels are refused before any pixel is allocated.
RgbImage decodeJpeg(const QByteArray &file, qint64 maxPixels = 64LL * 1024 * 1024);
