#include "palette.h"

#include <cmath>

void computeColorTable(const double* column, std::size_t P, std::uint8_t* table) {
    for (std::size_t k = 0; k < P; ++k) {
        const double v = column[k];
        if (std::isnan(v) || v < 0)
            table[k] = 0;
        else if (v > 1)
            table[k] = 255;
        else
            table[k] = std::uint8_t(int(v * 255 + 0.5));
    }
}

namespace {

// Writes the colours of pixels [begin, end) of X into the three planes; the
// colour (0-based) of a pixel value is colour(v). The byte stores could alias
// the fields of out, so the loop works on copies of them.
template <class Pixel, class Colour>
void convertPixels(const Pixel* X, const PaletteImage& out, std::size_t begin, std::size_t end,
                   Colour colour) {
    const std::uint8_t* const red = out.table[0];
    const std::uint8_t* const green = out.table[1];
    const std::uint8_t* const blue = out.table[2];
    std::uint8_t* const r = out.rgb;
    std::uint8_t* const g = out.rgb + out.count;
    std::uint8_t* const b = out.rgb + 2 * out.count;
    for (std::size_t i = begin; i < end; ++i) {
        const std::size_t c = colour(X[i]);
        r[i] = red[c];
        g[i] = green[c];
        b[i] = blue[c];
    }
}

template <class U>
void convertUnsigned(const U* X, const PaletteImage& out, std::size_t begin, std::size_t end) {
    const std::size_t P = out.P, last = out.P - 1;
    convertPixels(X, out, begin, end,
                  [=](U v) { return std::size_t(v) < P ? std::size_t(v) : last; });
}

}  // namespace

void convertDouble(const double* X, const PaletteImage& out, std::size_t begin, std::size_t end) {
    const double P = double(out.P);
    convertPixels(X, out, begin, end, [=](double v) {
        // Clamping first keeps the loop free of branches: a NaN or a value
        // below 1 becomes 1 and a value above P becomes P, which round to
        // themselves. v + 0.5 is then at least 1.5, so truncation is its floor.
        v = v >= 1 ? v : 1.0;
        v = v > P ? P : v;
        return std::size_t(v + 0.5) - 1;
    });
}

void convertUint8(const std::uint8_t* X, const PaletteImage& out, std::size_t begin,
                  std::size_t end) {
    convertUnsigned(X, out, begin, end);
}

void convertUint16(const std::uint16_t* X, const PaletteImage& out, std::size_t begin,
                   std::size_t end) {
    convertUnsigned(X, out, begin, end);
}
