#include "sorvan/state/folders.h"

#include <fmt/format.h>

namespace sorvan {

std::string StoreLockName(const Path& program_folder) {
    std::error_code ignored;
    Path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(program_folder), ignored);
    if (folder.empty()) folder = std::filesystem::absolute(program_folder).lexically_normal();
    // FNV-1a, 64 bits: the name must be the same in every program that is built from these sources.
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037u;
    constexpr std::uint64_t kPrime = 1099511628211u;
    std::uint64_t hash = kOffsetBasis;
    for (const char byte : folder.generic_u8string()) hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
    return fmt::format("Sorvan-store-{:016x}", hash);
}

}  // namespace sorvan
