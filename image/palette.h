// Host-free core of palette2rgb: colour-map columns to byte tables, and
// indexed pixels to the red, green and blue planes of an 8-bit image. Counts
// and offsets are in the host's size type, so images of 2^30 pixels and more
// are addressed correctly.
#ifndef PALETTE_H
#define PALETTE_H

#include "parallel.h"

#include <cstddef>
#include <cstdint>

// table[k] for k < P from column[k]: 0 for NaN and values below 0, 255 above
// 1, otherwise the integer part of column[k]*255 + 0.5.
void computeColorTable(const double* column, std::size_t P, std::uint8_t* table);

// An image of count pixels and the P-entry byte tables of its colour map
// (red, green, blue), converted into rgb: the red plane (count bytes), then
// the green, then the blue, each in the image's element order.
struct PaletteImage {
    std::size_t count;
    std::size_t P;  // at least 1
    const std::uint8_t* table[3];
    std::uint8_t* rgb;
};

// Pixels [begin, end) of X into the three planes of out.rgb. Each pixel is
// written from its own value alone, so ranges can be converted apart.
// Double pixels are 1-based: NaN and values below 1 select colour 1, values
// above P colour P, others floor(v + 0.5).
void convertDouble(const double* X, const PaletteImage& out, std::size_t begin, std::size_t end);
// Unsigned pixels are 0-based: v selects colour v + 1, or colour P when v >= P.
void convertUint8(const std::uint8_t* X, const PaletteImage& out, std::size_t begin,
                  std::size_t end);
void convertUint16(const std::uint16_t* X, const PaletteImage& out, std::size_t begin,
                   std::size_t end);

// Pixels a thread gets at least; smaller images stay on the calling thread.
constexpr std::size_t kPaletteGrain = std::size_t(1) << 18;

// All out.count pixels of X through convert (one of the three above), in
// pixel ranges on threads of their own (parallel.h) of at least `grain`
// pixels each. The interrupt is asked about every kPollEntries pixels of
// each range; false when it stopped the conversion.
template <class Pixel>
bool convertAll(void (*convert)(const Pixel*, const PaletteImage&, std::size_t, std::size_t),
                const Pixel* X, const PaletteImage& out, std::size_t grain = kPaletteGrain,
                const Interrupt& interrupt = Interrupt::never()) {
    parallel::forRanges(out.count, grain,
                        [&](std::size_t begin, std::size_t end) { convert(X, out, begin, end); },
                        interrupt);
    return !interrupt.requested();
}

#endif
