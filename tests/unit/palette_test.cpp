/*
 * Checks how doubles become colour bytes and how pixels become an image of three planes laid end
 * to end: red, green, blue. Small cases use a four-colour map whose bytes reveal both colour and
 * plane, so the chosen colour can be read back from the image. The larger tests make a reference
 * image with one direct call over all pixels, then require the same bytes when the work is split
 * by grain and thread count or polls an interrupt between blocks.
 */
#include "countdown_interrupt.h"
#include "palette.h"
#include "thread_cap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using std::size_t;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A value is scaled by 255, raised by 0.5 and truncated: 0.5 / 255 reaches 1.0 and gives 1, while
// 0.49 / 255 reaches 0.99 and gives 0. NaN, infinities and values outside 0..1 need settling
// before the cast, because converting a double that does not fit the integer type is undefined.
TEST(ComputeColorTable, RoundsHalvesUpAndClamps) {
    // {value, byte}
    const std::vector<std::pair<double, int>> cases = {
        {kNaN, 0},   {-1, 0},   {-kInf, 0},   {-0.0, 0},  {0, 0},
        {0.5, 128},                 // 127.5 + 0.5 truncates to 128
        {1, 255},    {1.0000001, 255}, {kInf, 255}, {7, 255},
        {1.0 / 255, 1}, {0.5 / 255, 1}, {0.49 / 255, 0}, {254.5 / 255, 255}, {0.2, 51},
    };
    std::vector<double> column;
    for (const auto& c : cases) column.push_back(c.first);
    // One entry more than P, so a write past the end changes the last 77. No case expects 77, so
    // an entry that was skipped fails as well.
    std::vector<std::uint8_t> table(cases.size() + 1, 77);
    computeColorTable(column.data(), cases.size(), table.data());
    for (size_t k = 0; k < cases.size(); ++k)
        EXPECT_EQ(int(table[k]), cases[k].second) << "value " << cases[k].first;
    EXPECT_EQ(table.back(), 77) << "only P entries are written";
    computeColorTable(nullptr, 0, nullptr);  // P = 0 writes nothing
}

// Four colours whose red, green and blue bytes tell the colour and the plane.
struct Map4 {
    std::uint8_t red[4] = {10, 11, 12, 13}, green[4] = {20, 21, 22, 23}, blue[4] = {30, 31, 32, 33};
};

// The colours (1-based) that the planes written for count pixels show, after
// checking that each plane holds the same colours.
std::vector<int> coloursOf(const std::vector<std::uint8_t>& rgb, size_t count) {
    std::vector<int> colour(count);
    for (size_t i = 0; i < count; ++i) {
        // Red bytes start at 10, so 10 reads as colour 1 and 13 as colour 4. A pixel nobody wrote
        // is still 0 and reads as -9, which matches no expected colour.
        colour[i] = rgb[i] - 9;
        // EXPECT and not ASSERT, which can only be used in a function that returns void.
        EXPECT_EQ(rgb[count + i], rgb[i] + 10) << "green plane, pixel " << i;
        EXPECT_EQ(rgb[2 * count + i], rgb[i] + 20) << "blue plane, pixel " << i;
    }
    return colour;
}

template <class Pixel, class Convert>
std::vector<int> convertAll(const std::vector<Pixel>& X, size_t P, Convert convert) {
    // P may be smaller than the four entries here, which leaves the later colours unused, but it
    // must not be larger.
    Map4 map;
    std::vector<std::uint8_t> rgb(3 * X.size(), 0);
    const PaletteImage out{X.size(), P, {map.red, map.green, map.blue}, rgb.data()};
    convert(X.data(), out, 0, X.size());
    return coloursOf(rgb, X.size());
}

TEST(ConvertDouble, OneBasedRoundedAndClamped) {
    // {pixel, colour} with P = 4: the clamp to 1..P comes before the rounding,
    // so values just outside the range must not round into it from outside.
    const std::vector<std::pair<double, int>> cases = {
        {0, 1},    {-3, 1},   {-kInf, 1}, {kNaN, 1},  {0.999, 1}, {1, 1},   {1.4999, 1},
        {1.5, 2},  {2.49, 2}, {2.5, 3},   {3.5, 4},   {4, 4},     {4.25, 4}, {4.5, 4},
        {14, 4},   {kInf, 4}, {-0.5, 1},  {0.5, 1},
    };
    std::vector<double> X;
    std::vector<int> expected;
    for (const auto& c : cases) {
        X.push_back(c.first);
        expected.push_back(c.second);
    }
    // 2.5 lies inside the range and rounds up to 3, while 4.5 is first cut to 4 and stays there.
    // NaN must end at colour 1, since it cannot serve as an index.
    EXPECT_EQ(convertAll(X, 4, convertDouble), expected);
    EXPECT_EQ(convertAll(X, 1, convertDouble), std::vector<int>(X.size(), 1));
}

TEST(ConvertUnsigned, ZeroBasedWithTheLastColourPastTheEnd) {
    std::vector<std::uint8_t> X8 = {0, 1, 2, 3, 4, 200, 255};
    // Pixel k takes colour k + 1 until the map ends: with P = 4, pixel 3 already takes the last
    // colour, and 4, 200 and 255 share it.
    EXPECT_EQ(convertAll(X8, 4, convertUint8), (std::vector<int>{1, 2, 3, 4, 4, 4, 4}));
    EXPECT_EQ(convertAll(X8, 2, convertUint8), (std::vector<int>{1, 2, 2, 2, 2, 2, 2}));
    std::vector<std::uint16_t> X16 = {0, 3, 4, 999, 1000, 65535};
    EXPECT_EQ(convertAll(X16, 4, convertUint16), (std::vector<int>{1, 4, 4, 4, 4, 4}));
    EXPECT_EQ(convertAll(X16, 1, convertUint16), (std::vector<int>(6, 1)));
}

TEST(ConvertUnsigned, WholeRangeOfLargeMaps) {
    // P = 256 and P = 1000: the last byte values select their own colours.
    std::vector<std::uint8_t> table(1000);
    // The period 251 differs from 256, so an index cut to eight bits would show: 999 would become
    // 231 and give byte 231, where table[999] is 246.
    for (size_t k = 0; k < table.size(); ++k) table[k] = std::uint8_t(k % 251);
    std::vector<std::uint8_t> X8(256);
    for (size_t i = 0; i < X8.size(); ++i) X8[i] = std::uint8_t(i);
    std::vector<std::uint8_t> rgb(3 * 256);
    convertUint8(X8.data(), PaletteImage{256, 256, {table.data(), table.data(), table.data()}, rgb.data()},
                 0, 256);
    // The third plane starts at 2 * 256 = 512.
    for (size_t i = 0; i < 256; ++i) ASSERT_EQ(rgb[512 + i], table[i]);
    const std::vector<std::uint16_t> X16 = {998, 999, 1000, 65535};
    convertUint16(X16.data(), PaletteImage{4, 1000, {table.data(), table.data(), table.data()}, rgb.data()},
                  0, 4);
    // With four pixels the third plane is bytes 8 to 11; 1000 and 65535 lie past the map and take
    // its last entry, 999.
    EXPECT_EQ(std::vector<std::uint8_t>(rgb.begin() + 8, rgb.begin() + 12),
              (std::vector<std::uint8_t>{table[998], table[999], table[999], table[999]}));
}

TEST(ConvertDouble, RangesWriteOnlyTheirPixels) {
    Map4 map;
    const std::vector<double> X = {1, 2, 3, 4, 5, 0};
    std::vector<std::uint8_t> whole(18, 0), split(18, 0);
    const PaletteImage a{6, 4, {map.red, map.green, map.blue}, whole.data()};
    const PaletteImage b{6, 4, {map.red, map.green, map.blue}, split.data()};
    convertDouble(X.data(), a, 0, 6);
    convertDouble(X.data(), b, 2, 5);
    // Plane offsets follow the image's six pixels and not the range, so 2..5 fills bytes 2-4, 8-10
    // and 14-16. No map byte is 0, so a 0 means untouched.
    for (size_t plane = 0; plane < 3; ++plane)
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(split[plane * 6 + i], i >= 2 && i < 5 ? whole[plane * 6 + i] : 0)
                << "plane " << plane << " pixel " << i;
    // The two ranges left over complete the image, in an order that does not matter.
    convertDouble(X.data(), b, 0, 2);
    convertDouble(X.data(), b, 5, 6);
    EXPECT_EQ(split, whole);
}

// Split over pixel ranges on threads: the same image for every thread count
// and pixel class, with many small parts (pixel counts no part count divides)
// and at the module's own grain.
template <class Pixel>
void checkThreadCounts(const std::vector<Pixel>& X,
                       void (*convert)(const Pixel*, const PaletteImage&, size_t, size_t),
                       size_t grain) {
    std::vector<std::uint8_t> red(300), green(300), blue(300);
    // Red and green wrap at 256, so entries 0 and 256 share 0 in both; blue, 0 against 85, tells
    // them apart.
    for (size_t k = 0; k < 300; ++k) red[k] = std::uint8_t(k), green[k] = std::uint8_t(k * 7), blue[k] = std::uint8_t(k / 3);
    const size_t count = X.size();
    std::vector<std::uint8_t> want(3 * count, 0);
    const PaletteImage whole{count, 300, {red.data(), green.data(), blue.data()}, want.data()};
    convert(X.data(), whole, 0, count);
    for (const std::string& threads : threadCounts()) {
        ThreadCap cap(threads.c_str());
        // A new buffer for each count, so bytes from an earlier round cannot hide a range that was
        // skipped.
        std::vector<std::uint8_t> got(3 * count, 0);
        const PaletteImage out{count, 300, {red.data(), green.data(), blue.data()}, got.data()};
        // This is the library's convertAll, found through its argument types, and not the helper
        // of the same name above.
        convertAll(convert, X.data(), out, grain);
        ASSERT_EQ(got, want) << count << " pixels, grain " << grain << ", " << threads << " threads";
    }
}

TEST(ConvertAll, ThreadCountsGiveTheSameImage) {
    std::mt19937 rng(41);
    // Reaches past both ends of the 300-colour map, so the clamps are exercised on every thread
    // count.
    std::uniform_real_distribution<double> u(-20, 330);
    for (size_t count : {1u, 1001u, 65537u}) {
        std::vector<double> X(count);
        for (double& v : X) v = u(rng);
        std::vector<std::uint8_t> X8(count);
        std::vector<std::uint16_t> X16(count);
        // Adding 20 keeps the values from going negative before the casts. The 16-bit pixels reach
        // about 1050, well past the map: 100 becomes 120 * 3 = 360. This has to come before NaN
        // and infinities are stored, as casting those to int is undefined.
        for (size_t i = 0; i < count; ++i) X8[i] = std::uint8_t(int(X[i] + 20) & 255), X16[i] = std::uint16_t(int(X[i] + 20) * 3);
        // The integer images come from finite values; the double image also holds NaN and infinities.
        if (count > 10) X[3] = kNaN, X[7] = kInf, X[9] = -kInf;
        for (size_t grain : {size_t(7), size_t(1000), kPaletteGrain}) {
            checkThreadCounts(X, convertDouble, grain);
            checkThreadCounts(X8, convertUint8, grain);
            checkThreadCounts(X16, convertUint16, grain);
        }
    }
}

// Asking the interrupt, the parts convert blocks of kPollEntries pixels
// between polls: the same image; a yes at the first poll stops it.
TEST(ConvertAll, InterruptBetweenBlocks) {
    // The five extra pixels keep the count from being a whole number of blocks.
    const size_t count = 3 * kPollEntries + 5;
    std::vector<std::uint8_t> X(count);
    // 31 is odd, so any 256 pixels in a row take all 256 byte values.
    for (size_t i = 0; i < count; ++i) X[i] = std::uint8_t(i * 31);
    std::vector<std::uint8_t> red(256), green(256), blue(256);
    for (size_t k = 0; k < 256; ++k) red[k] = std::uint8_t(k), green[k] = std::uint8_t(~k), blue[k] = 7;
    std::vector<std::uint8_t> want(3 * count), got(3 * count);
    convertUint8(X.data(), {count, 256, {red.data(), green.data(), blue.data()}, want.data()}, 0, count);
    const PaletteImage out{count, 256, {red.data(), green.data(), blue.data()}, got.data()};
    CountdownInterrupt never(0);
    EXPECT_TRUE(convertAll(convertUint8, X.data(), out, kPaletteGrain, never.interrupt));
    EXPECT_EQ(got, want);
    CountdownInterrupt stop(1);
    // got already equals want from the pass before, so the return value is what tells that this
    // one stopped.
    EXPECT_FALSE(convertAll(convertUint8, X.data(), out, kPaletteGrain, stop.interrupt));
}

}  // namespace
