#pragma once
// JPEG decoding through libjpeg into plain RGB rows. A damaged or oversized
// picture is refused with a reason; decoding never ends the program.

#include "frame/result.h"

#include <QByteArray>

struct RgbImage {
    int width = 0;
    int height = 0;
    QByteArray rgb;  // height rows of width * 3 bytes, red, green, blue
};

// Pictures larger than maxPixels are refused before any pixel is allocated.
Result<RgbImage> decodeJpeg(const QByteArray &file, qint64 maxPixels = 64LL * 1024 * 1024);
