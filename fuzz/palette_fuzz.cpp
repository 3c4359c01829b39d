// Fuzzes the palette conversion: colour maps of 1 to 300 colours, images of
// up to 200 pixels of class double, uint8 or uint16, converted in two ranges
// into exactly sized tables and planes. Input: a mode byte (the
// pixel class, raw or chosen doubles), the map size, the pixel count and the
// split, the three map columns, then the pixels.
// Every table byte and every pixel's three bytes must follow the documented
// rules (NaN and values below 0 give 0, above 1 give 255, else
// trunc(v*255 + 0.5); double pixels 1-based, rounded half up and clamped to
// 1..P, NaN selecting colour 1; unsigned pixels 0-based, clamped to P-1).
#include "fuzz_input.h"
#include "palette.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Values near the rules' edges, relative to the P colours.
double chosenDouble(FuzzInput& in, std::size_t P) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::uint8_t code = in.byte();
    const double edges[] = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 0.0, -0.0, 0.5, 1.0,
                            1.5, 2.49, 2.5, double(P), double(P) + 0.5, double(P) - 0.5,
                            double(P) + 10, 1e300, -1e300, 0x1p63, 0x1p64, 127.5 / 255,
                            std::nextafter(1.0, 2.0), std::nextafter(0.0, -1.0), 4.9e-324};
    constexpr std::size_t nEdges = sizeof edges / sizeof edges[0];
    if (code < nEdges) return edges[code];
    return double(code % 64) / 4 - 2;  // quarters from -2 to 13.75
}

std::uint8_t tableByte(double v) {
    if (std::isnan(v) || v < 0) return 0;
    if (v > 1) return 255;
    return std::uint8_t(std::trunc(v * 255 + 0.5));
}

std::size_t colourOf(double v, std::size_t P) {
    if (std::isnan(v) || v < 1) return 0;
    if (v > double(P)) return P - 1;
    return std::size_t(std::floor(v + 0.5)) - 1;
}

template <class Convert, class Pixel>
std::vector<std::uint8_t> convert(Convert f, const std::vector<Pixel>& X, std::size_t P,
                                  const std::vector<std::vector<std::uint8_t>>& tables,
                                  std::size_t split) {
    const std::size_t count = X.size();
    std::vector<std::uint8_t> rgb(3 * count, 0xA5);
    const PaletteImage out{count, P, {tables[0].data(), tables[1].data(), tables[2].data()}, rgb.data()};
    f(X.data(), out, 0, split);
    f(X.data(), out, split, count);
    return rgb;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t mode = in.byte();
    const int pixelClass = mode % 3;  // double, uint8, uint16
    const bool raw = mode & 4;
    const std::size_t P = in.below(300) + 1;
    const std::size_t count = in.below(201);
    const std::size_t split = in.below(count + 1);

    std::vector<std::vector<std::uint8_t>> tables(3, std::vector<std::uint8_t>(P));
    for (auto& table : tables) {
        std::vector<double> column(P);
        for (double& v : column) v = raw ? in.rawDouble() : chosenDouble(in, P);
        computeColorTable(column.data(), P, table.data());
        for (std::size_t k = 0; k < P; ++k) check(table[k] == tableByte(column[k]));
    }

    std::vector<std::size_t> colour(count);
    std::vector<std::uint8_t> rgb;
    if (pixelClass == 0) {
        std::vector<double> X(count);
        for (double& v : X) v = raw ? in.rawDouble() : chosenDouble(in, P);
        for (std::size_t i = 0; i < count; ++i) colour[i] = colourOf(X[i], P);
        rgb = convert(convertDouble, X, P, tables, split);
    } else if (pixelClass == 1) {
        std::vector<std::uint8_t> X(count);
        for (auto& v : X) v = in.byte();
        for (std::size_t i = 0; i < count; ++i) colour[i] = X[i] < P ? X[i] : P - 1;
        rgb = convert(convertUint8, X, P, tables, split);
    } else {
        std::vector<std::uint16_t> X(count);
        for (auto& v : X) v = raw ? in.word() : std::uint16_t(in.byte() + 250 * (in.byte() & 1));
        for (std::size_t i = 0; i < count; ++i) colour[i] = X[i] < P ? X[i] : P - 1;
        rgb = convert(convertUint16, X, P, tables, split);
    }
    for (int plane = 0; plane < 3; ++plane)
        for (std::size_t i = 0; i < count; ++i)
            check(rgb[plane * count + i] == tables[plane][colour[i]]);
    return 0;
}
