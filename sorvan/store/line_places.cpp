#include "sorvan/store/line_places.h"

#include <bit>
#include <cstring>
#include <limits>

namespace sorvan {
namespace {

// Little-endian: a mark, the stamp's size, time and identity, the count of lines, then the start of each line.
constexpr std::string_view kMark = "SLP1";
constexpr std::size_t kHeaderSize = kMark.size() + 3 * 8 + 4;

void Put(std::string& bytes, std::uint64_t value, int size) {
    for (int byte = 0; byte < size; ++byte) bytes += static_cast<char>(value >> (8 * byte) & 0xFF);
}

std::uint64_t Take(std::string_view& bytes, int size) {
    std::uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, bytes.data(), static_cast<std::size_t>(size));
    } else {
        for (int byte = 0; byte < size; ++byte) {
            value |= std::uint64_t{static_cast<unsigned char>(bytes[static_cast<std::size_t>(byte)])} << (8 * byte);
        }
    }
    bytes.remove_prefix(static_cast<std::size_t>(size));
    return value;
}

}  // namespace

Path LinePlacesFile(const Path& file) {
    return Path(file).replace_extension(".pos");
}

std::vector<std::uint32_t> FindLineStarts(std::string_view content) {
    if (content.size() >= std::numeric_limits<std::uint32_t>::max()) return {};
    std::vector<std::uint32_t> starts;
    const char* const begin = content.data();
    for (const TextView line : SplitLines(content)) {
        starts.push_back(static_cast<std::uint32_t>(line.Bytes().data() - begin));
    }
    starts.push_back(static_cast<std::uint32_t>(content.size()));
    return starts;
}

std::string EncodeLinePlaces(const FileStamp& of, const std::vector<std::uint32_t>& starts) {
    std::string bytes(kMark);
    bytes.reserve(kHeaderSize + 4 * starts.size());
    Put(bytes, static_cast<std::uint64_t>(of.Size), 8);
    Put(bytes, static_cast<std::uint64_t>(of.ModifiedNanoseconds), 8);
    Put(bytes, of.Identity, 8);
    Put(bytes, starts.size() - 1, 4);
    for (std::size_t line = 0; line + 1 < starts.size(); ++line) Put(bytes, starts[line], 4);
    return bytes;
}

std::optional<LinePlaces> DecodeLinePlaces(std::string_view bytes) {
    if (bytes.size() < kHeaderSize || !bytes.starts_with(kMark)) return std::nullopt;
    bytes.remove_prefix(kMark.size());
    LinePlaces places;
    places.Of.Size = static_cast<std::int64_t>(Take(bytes, 8));
    places.Of.ModifiedNanoseconds = static_cast<std::int64_t>(Take(bytes, 8));
    places.Of.Identity = Take(bytes, 8);
    const std::uint64_t count = Take(bytes, 4);
    const auto size = static_cast<std::uint64_t>(places.Of.Size);
    if (bytes.size() != 4 * count || size >= std::numeric_limits<std::uint32_t>::max() || (count == 0) != (size == 0)) {
        return std::nullopt;
    }
    places.Starts.reserve(count + 1);
    for (std::uint64_t line = 0; line < count; ++line) {
        const auto start = static_cast<std::uint32_t>(Take(bytes, 4));
        const bool follows = places.Starts.empty() ? start == 0 : start > places.Starts.back();
        if (!follows || start >= size) return std::nullopt;
        places.Starts.push_back(start);
    }
    places.Starts.push_back(static_cast<std::uint32_t>(size));
    return places;
}

void SaveWithLinePlaces(const Path& file, std::string_view content, SaveMode mode) {
    const FileStamp stamp = SaveStampedFile(file, content, mode);
    const std::vector<std::uint32_t> starts = FindLineStarts(content);
    // Places of an earlier version name its stamp, which no longer fits, but they are put out of the way all the same.
    if (starts.empty()) {
        RemoveFile(LinePlacesFile(file));
    } else {
        SaveFile(LinePlacesFile(file), EncodeLinePlaces(stamp, starts), SaveMode::Deferred);
    }
}

}  // namespace sorvan
