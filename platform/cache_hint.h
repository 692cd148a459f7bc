// A hint to the processor that memory is about to be written, so that fetching it overlaps the work before.
#pragma once

#include <cstddef>

namespace sorvan {

inline constexpr std::size_t kCacheLineBytes = 64;

// Asks for each cache line of the `size` bytes from `first`. Only a hint: where the compiler offers none, nothing.
inline void FetchForWriting([[maybe_unused]] const void* first, [[maybe_unused]] std::size_t size) {
#if defined(__GNUC__)
    const auto* bytes = static_cast<const char*>(first);
    for (std::size_t offset = 0; offset < size; offset += kCacheLineBytes) __builtin_prefetch(bytes + offset, 1);
#endif
}

}  // namespace sorvan
