// Reads a fuzzer's bytes as the fields of a test case; past the end every
// field reads as 0, so that any input, even an empty one, is a valid case.
#ifndef FUZZ_INPUT_H
#define FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// A failed check stops the harness, which libFuzzer reports with the input.
inline void check(bool condition) {
    if (!condition) std::abort();
}

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    std::uint16_t word() {
        const std::uint16_t low = byte();
        return std::uint16_t(low | (std::uint16_t(byte()) << 8));
    }

    // A number in [0, n).
    std::size_t below(std::size_t n) { return n ? word() % n : 0; }

    // Any double, NaN and infinities included: eight bytes, low first.
    double rawDouble() {
        std::uint64_t bits = 0;
        for (int k = 0; k < 8; ++k) bits |= std::uint64_t(byte()) << (8 * k);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

#endif
