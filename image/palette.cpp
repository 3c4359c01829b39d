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

// Writes colour index (0-based) c of pixel i into the three planes.
inline void putPixel(const PaletteImage& out, std::size_t i, std::size_t c) {
    out.rgb[i] = out.table[0][c];
    out.rgb[out.count + i] = out.table[1][c];
    out.rgb[2 * out.count + i] = out.table[2][c];
}

template <class U>
void convertUnsigned(const U* X, const PaletteImage& out, std::size_t begin, std::size_t end) {
    const std::size_t last = out.P - 1;
    for (std::size_t i = begin; i < end; ++i) {
        const std::size_t v = X[i];
        putPixel(out, i, v < out.P ? v : last);
    }
}

}  // namespace

void convertDouble(const double* X, const PaletteImage& out, std::size_t begin, std::size_t end) {
    const double P = double(out.P);
    for (std::size_t i = begin; i < end; ++i) {
        // Clamping first keeps the loop free of branches: a NaN or a value
        // below 1 becomes 1 and a value above P becomes P, which round to
        // themselves. v + 0.5 is then at least 1.5, so truncation is its floor.
        double v = X[i];
        v = v >= 1 ? v : 1.0;
        v = v > P ? P : v;
        putPixel(out, i, std::size_t(v + 0.5) - 1);
    }
}

void convertUint8(const std::uint8_t* X, const PaletteImage& out, std::size_t begin,
                  std::size_t end) {
    convertUnsigned(X, out, begin, end);
}

void convertUint16(const std::uint16_t* X, const PaletteImage& out, std::size_t begin,
                   std::size_t end) {
    convertUnsigned(X, out, begin, end);
}
