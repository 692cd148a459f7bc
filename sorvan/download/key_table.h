// A hash table from short keys to numbers, for the hundreds of thousands of cells that a set-up meets.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text.h"

namespace sorvan {

// Unlike a standard container, it allocates nothing for a single key.
class KeyTable {
public:
    std::optional<int> Find(TextView key) const;
    // False, with nothing changed, when the key is there already. `value` isn't negative.
    bool Insert(TextView key, int value = 0);
    void Erase(TextView key);
    // Makes room for this many keys at once.
    void Reserve(std::size_t keys);

private:
    static constexpr int kNone = -1;
    struct Slot {
        std::uint32_t Hash = 0;
        int Position = 0;  // in keys_; 0 in a free slot
        int Length = 0;
        int Value = kNone;  // kNone also once it is erased
    };

    // The key's slot, or the free one where it would go.
    std::size_t Probe(TextView key, std::uint32_t hash) const;
    void Grow();
    void Rehash(std::size_t slots);

    Text keys_;
    std::vector<Slot> slots_ = std::vector<Slot>(16);
    std::size_t used_ = 0;
};

}  // namespace sorvan
