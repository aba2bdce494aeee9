/*
 * Decodes binary fields in order, with one position and one error shared by the reads. fixed and
 * text are the two that move the position; byteIn, real and varint take their bytes through fixed
 * and add a range check. Since both refuse once an error is kept, a caller may chain reads and ask
 * ok() at the end.
 */
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace zeltrix {

// Reads what ByteWriter writes from bytes that may be hostile. Each read fails once the
// input ends or a value is out of its range; the first failure's reason is kept and every
// later read fails too. Nothing is read past the end.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : in_(bytes) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t remaining() const { return in_.size() - at_; }
    bool fail(std::string reason) {
        if (error_.empty()) {
            error_ = std::move(reason);
        }
        return false;
    }

    bool fixed(std::uint64_t& value, int bytes) {
        if (!ok() || remaining() < static_cast<std::size_t>(bytes)) {
            return fail("corrupt: a field runs past the end");
        }
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            // The lowest byte comes first: 2C 01 gives 0x2C + (0x01 << 8) = 300. The unsigned char
            // cast keeps a byte of 0x80 or more from spreading its sign into the higher bits.
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in_[at_++])) << (8 * i);
        }
        return true;
    }
    bool byteIn(std::uint32_t& value, std::uint32_t max, const char* what) {
        std::uint64_t raw = 0;
        if (!fixed(raw, 1)) {
            return false;
        }
        value = static_cast<std::uint32_t>(raw);
        return value <= max || fail(std::string("corrupt: ") + what + " out of range");
    }
    // A finite float in [min, max].
    bool real(float& value, float min, float max, const char* what) {
        std::uint64_t raw = 0;
        if (!fixed(raw, 4)) {
            return false;
        }
        value = std::bit_cast<float>(static_cast<std::uint32_t>(raw));
        return (std::isfinite(value) && value >= min && value <= max) ||
               fail(std::string("corrupt: ") + what + " out of range");
    }
    bool varint(std::uint32_t& value, std::uint32_t min, std::uint32_t max, const char* what) {
        std::uint64_t result = 0;
        // Seven bits a byte, lowest group first: AC 02 gives 44 + (2 << 7) = 300. Five bytes carry
        // 35 bits, so the sum is held in 64 bits and a number too big for 32 fails the range check
        // instead of wrapping.
        for (int shift = 0; shift < 35; shift += 7) {
            std::uint64_t byte = 0;
            if (!fixed(byte, 1)) {
                return false;
            }
            result |= (byte & 0x7fu) << shift;
            if ((byte & 0x80u) == 0) {
                if (result < min || result > max) {
                    return fail(std::string("corrupt: ") + what + " out of range");
                }
                value = static_cast<std::uint32_t>(result);
                return true;
            }
        }
        return fail(std::string("corrupt: ") + what + " is not a number");
    }
    bool text(std::string& value, std::size_t length) {
        // Comparing with what remains, rather than adding length to at_, cannot overflow.
        if (!ok() || remaining() < length) {
            return fail("corrupt: a field runs past the end");
        }
        value.assign(in_.substr(at_, length));
        at_ += length;
        return true;
    }

private:
    // A view owns nothing: the bytes must outlive the reader.
    std::string_view in_;
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace zeltrix
