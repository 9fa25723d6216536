#include "frame/fileio.h"
#include "frame/jpegimage.h"

#include <gtest/gtest.h>

namespace {
QByteArray picture(const char *name)
{
    const auto bytes = readWholeFile(QStringLiteral(SOURCE_DIR "/frame/ui/pictures/") + QLatin1String(name));
    return bytes ? *bytes : QByteArray();
}

// Rewrites the frame size stored in the picture's baseline frame header.
QByteArray withFrameSize(QByteArray jpeg, quint16 width, quint16 height)
{
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0 || sof + 9 > jpeg.size())
        return {};
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}
} // namespace

TEST(JpegImage, DecodesTheAboutPictures)
{
    struct Case {
        const char *name;
        int width, height;
    };
    for (const Case &c : {Case{"aboutsystem.jpg", 868, 588}, Case{"aboutdevelopers.jpg", 608, 350}}) {
        const QByteArray file = picture(c.name);
        ASSERT_FALSE(file.isEmpty()) << c.name;
        const Result<RgbImage> img = decodeJpeg(file);
        ASSERT_TRUE(img.ok()) << c.name << ": " << img.message().toStdString();
        EXPECT_EQ(img->width, c.width);
        EXPECT_EQ(img->height, c.height);
        EXPECT_EQ(img->rgb.size(), qsizetype(c.width) * c.height * 3);
    }
    // The system page is light behind dark text, the developers' page dark behind white text.
    const Result<RgbImage> light = decodeJpeg(picture("aboutsystem.jpg"));
    const Result<RgbImage> dark = decodeJpeg(picture("aboutdevelopers.jpg"));
    ASSERT_TRUE(light.ok() && dark.ok());
    EXPECT_GT(uchar(light->rgb[0]), 180);
    EXPECT_LT(uchar(dark->rgb[0]), 80);
}

TEST(JpegImage, RefusesDamagedAndOversizedPictures)
{
    const QByteArray good = picture("aboutdevelopers.jpg");
    ASSERT_FALSE(good.isEmpty());
    EXPECT_FALSE(decodeJpeg(QByteArray()).ok());
    EXPECT_FALSE(decodeJpeg(QByteArray("not a picture at all")).ok());
    EXPECT_FALSE(decodeJpeg(good.left(20)).ok());
    EXPECT_FALSE(decodeJpeg(good, 1000).ok());

    const Result<RgbImage> huge = decodeJpeg(withFrameSize(good, 60000, 60000));
    EXPECT_FALSE(huge.ok());
    EXPECT_FALSE(huge.message().isEmpty());

    // A picture cut in the middle of its data decodes as far as it goes, never past its bytes.
    const Result<RgbImage> cut = decodeJpeg(good.left(good.size() / 2));
    if (cut.ok()) {
        EXPECT_EQ(cut->rgb.size(), qsizetype(cut->width) * cut->height * 3);
    }
}
