/*
 * Decodes an in-memory JPEG with libjpeg into one RGB buffer, asking for RGB output and copying
 * each scanline to its own offset. libjpeg's fatal errors are routed through onError, which
 * formats the message and longjmps back into decodeJpeg; the failure then carries that message.
 */
#include "frame/jpegimage.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {
// base comes first because libjpeg keeps only a pointer to it; onError casts that pointer back to
// the whole struct to reach escape and message.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->escape, 1);
}

// Warnings about recoverable damage are not printed anywhere.
void onMessage(j_common_ptr) {}
} // namespace

Result<RgbImage> decodeJpeg(const QByteArray &file, qint64 maxPixels)
{
    RgbImage image;
    if (file.isEmpty())
        return fail(QStringLiteral("empty picture"));
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.output_message = onMessage;
    err.message[0] = '\0';
    // setjmp returns nonzero only when onError jumps here; an empty message becomes "damaged
    // picture".
    if (setjmp(err.escape)) {
        jpeg_destroy_decompress(&cinfo);
        const QString reason = QString::fromLocal8Bit(err.message);
        return fail(reason.isEmpty() ? QStringLiteral("damaged picture") : reason);
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(file.constData()),
                 static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const qint64 w = cinfo.output_width;
    const qint64 h = cinfo.output_height;
    // Checked before the buffer is sized: e.g. 10000 x 10000 is 100,000,000 pixels, over the
    // default 67,108,864, and is refused.
    if (cinfo.output_components != 3 || w <= 0 || h <= 0 || w * h > maxPixels) {
        jpeg_destroy_decompress(&cinfo);
        return fail(QStringLiteral("picture of %1 x %2 pixels refused").arg(w).arg(h));
    }
    image.rgb.resize(w * h * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(image.rgb.data() + qint64(cinfo.output_scanline) * w * 3);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    image.width = int(w);
    image.height = int(h);
    return image;
}
