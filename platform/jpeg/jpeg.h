// Pictures to and from JPEG. A damaged or oversized picture gives an error, never a crash or an exit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorvan {

// Rows of red, green and blue bytes, top row first, without padding.
struct RgbImage {
    static constexpr int kBytesPerPixel = 3;

    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    std::size_t RowBytes() const { return static_cast<std::size_t>(Width) * kBytesPerPixel; }
    bool IsWhole() const { return Pixels.size() == RowBytes() * Height; }
};

enum class JpegError {
    None,
    Damaged,   // not a JPEG, cut off, or corrupted within
    TooLarge,  // beyond the limits below
    Failed,    // the codec could not go on, out of memory for one
};

// A picture as large as a photograph of a few times full-HD and then some; anything more is refused before decoding.
inline constexpr int kJpegMaxSide = 16384;
inline constexpr std::int64_t kJpegMaxPixels = 50'000'000;

struct JpegDecoded {
    RgbImage Image;  // empty unless Error is None
    JpegError Error = JpegError::None;
    std::string Detail;  // the codec's own words, in English
};

struct JpegEncoded {
    std::string Bytes;  // empty unless Error is None
    JpegError Error = JpegError::None;
    std::string Detail;  // for the user: the codec's own words, or ours where the picture was refused before it
};

inline constexpr int kJpegMinQuality = 50;
inline constexpr int kJpegMaxQuality = 100;

enum class JpegDecoding {
    Exact,
    Quick,  // a little coarser, for small pictures that must come quickly
};

// Any colour space that the codec can turn into RGB; a warning of corrupt data counts as damage.
JpegDecoded DecodeJpeg(std::string_view bytes, JpegDecoding decoding = JpegDecoding::Exact);
// Baseline, at a quality held to 50-100. An image without pixels, or whose pixels don't fill it, is refused.
JpegEncoded EncodeJpeg(const RgbImage& image, int quality);

}  // namespace sorvan
