// Draws the about window's two background pictures: calm gradients with soft
// waves, light behind the dark text of the system page (868 x 588) and dark
// behind the white text of the developers' page (608 x 350).
//
// build and run from this folder:
//   g++ -O2 -o /tmp/makepictures makepictures.cpp -ljpeg && /tmp/makepictures
#include <cmath>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {
struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

unsigned char clampByte(double v)
{
    return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : std::lround(v));
}

// A diagonal gradient from `from` to `to` with three faint wave bands whose
// brightness change is `wave` at most.
std::vector<unsigned char> draw(int w, int h, Rgb from, Rgb to, double wave)
{
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / (w - 1), v = double(y) / (h - 1);
            Rgb c = mix(from, to, 0.6 * u + 0.4 * v);
            double shade = 0;
            for (int k = 1; k <= 3; ++k) {
                const double crest = 0.25 * k + 0.06 * std::sin(2 * M_PI * (u * (1.0 + 0.3 * k) + 0.17 * k));
                const double d = (v - crest) / 0.05;
                shade += std::exp(-d * d) / k;
            }
            c = {c.r + wave * shade, c.g + wave * shade, c.b + wave * shade};
            unsigned char *p = &px[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = clampByte(c.r);
            p[1] = clampByte(c.g);
            p[2] = clampByte(c.b);
        }
    }
    return px;
}

bool save(const char *path, int w, int h, const std::vector<unsigned char> &px)
{
    FILE *f = std::fopen(path, "wb");
    if (!f)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char *>(&px[static_cast<size_t>(cinfo.next_scanline) * w * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}
} // namespace

int main()
{
    const bool ok = save("aboutsystem.jpg", 868, 588,
                         draw(868, 588, {226, 236, 248}, {250, 243, 226}, 14))
        && save("aboutdevelopers.jpg", 608, 350,
                draw(608, 350, {18, 36, 78}, {12, 78, 92}, 26));
    if (!ok)
        std::fprintf(stderr, "makepictures: a picture could not be written\n");
    return ok ? 0 : 1;
}
