// Where the lines of a store file begin, kept in a file beside it, so that a reader can take a few of its lines
// without reading the rest. It speaks only for the file whose stamp it holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace sorvan {

struct LinePlaces {
    FileStamp Of;
    // The first byte of each line as SplitLines divides it, then the end of the file.
    std::vector<std::uint32_t> Starts;

    int LineCount() const { return static_cast<int>(Starts.size()) - 1; }
};

// Beside `file`, with another extension.
Path LinePlacesFile(const Path& file);

// Empty for a file too big to be placed.
std::vector<std::uint32_t> FindLineStarts(std::string_view content);

std::string EncodeLinePlaces(const FileStamp& of, const std::vector<std::uint32_t>& starts);
// Nothing unless the bytes are whole and consistent.
std::optional<LinePlaces> DecodeLinePlaces(std::string_view bytes);

// Saves the file as SaveFile does, then its places. Throws FileError.
void SaveWithLinePlaces(const Path& file, std::string_view content, SaveMode mode);

}  // namespace sorvan
