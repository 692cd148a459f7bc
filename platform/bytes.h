// Little-endian fields of binary files, written and read one by one.
#pragma once

#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/text.h"

namespace sorvan {

static_assert(std::endian::native == std::endian::little);

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

class ByteWriter {
public:
    // The width is never deduced: Write<std::int16_t>(count).
    template <Scalar T>
    void Write(std::type_identity_t<T> value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void WriteBytes(std::string_view bytes) { bytes_ += bytes; }
    // Exactly `width` bytes: cut, or filled up with `fill`.
    void WriteText(TextView text, int width, char fill = '\0') {
        const TextView kept = text.Left(width);
        bytes_ += kept.Bytes();
        bytes_.append(static_cast<std::size_t>(width - kept.Length()), fill);
    }

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// A read past the end gives zero or nothing and leaves the reader failed for good.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

    template <Scalar T>
    T Read() {
        if constexpr (std::is_same_v<T, bool>) {
            return Read<unsigned char>() != 0;
        } else {
            T value{};
            const std::string_view bytes = ReadBytes(sizeof value);
            if (!bytes.empty()) std::memcpy(&value, bytes.data(), sizeof value);
            return value;
        }
    }
    std::string_view ReadBytes(std::size_t count) {
        if (count > rest_.size()) {
            failed_ = true;
            rest_ = {};
            return {};
        }
        const std::string_view bytes = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return bytes;
    }
    // A field of `width` bytes, up to its first zero byte.
    TextView ReadText(int width) {
        const std::string_view bytes = ReadBytes(static_cast<std::size_t>(width));
        return TextView::FromBytes(bytes.substr(0, bytes.find('\0')));
    }

    bool Failed() const { return failed_; }
    bool AtEnd() const { return rest_.empty(); }
    std::size_t Remaining() const { return rest_.size(); }

private:
    std::string_view rest_;
    bool failed_ = false;
};

}  // namespace sorvan
