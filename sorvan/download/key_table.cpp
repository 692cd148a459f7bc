#include "sorvan/download/key_table.h"

#include <cstring>
#include <utility>

namespace sorvan {
namespace {

// The keys are short: eight bytes at a step, mixed well enough for the low bits that pick a slot.
std::uint32_t HashOf(TextView key) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15;
    const std::string_view bytes = key.Bytes();
    std::uint64_t hash = bytes.size();
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ word) * kOdd;
        hash ^= hash >> 32;
    }
    if (at < bytes.size()) {
        // The last eight bytes where the key has them, some of which were mixed already; a copy of a length known
        // beforehand is a single load.
        std::uint64_t word = 0;
        if (bytes.size() >= 8) {
            std::memcpy(&word, bytes.data() + bytes.size() - 8, 8);
        } else {
            for (std::size_t byte = at; byte < bytes.size(); ++byte) {
                word = word << 8 | static_cast<unsigned char>(bytes[byte]);
            }
        }
        hash = (hash ^ word) * kOdd;
    }
    hash ^= hash >> 29;
    hash *= kOdd;
    return static_cast<std::uint32_t>(hash >> 32);
}

}  // namespace

std::size_t KeyTable::Probe(TextView key, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
        const Slot& slot = slots_[index];
        if (slot.Position == 0 || (slot.Hash == hash && keys_.View().Field(slot.Position, slot.Length) == key)) {
            return index;
        }
    }
}

std::optional<int> KeyTable::Find(TextView key) const {
    const int value = slots_[Probe(key, HashOf(key))].Value;
    return value == kNone ? std::nullopt : std::optional(value);
}

bool KeyTable::Insert(TextView key, int value) {
    if (used_ >= slots_.size() / 4 * 3) Grow();
    const std::uint32_t hash = HashOf(key);
    Slot& slot = slots_[Probe(key, hash)];
    if (slot.Value != kNone) return false;
    if (slot.Position == 0) {
        slot = {hash, keys_.Length() + 1, key.Length()};
        keys_ += key;
        ++used_;
    }
    slot.Value = value;
    return true;
}

void KeyTable::Erase(TextView key) {
    slots_[Probe(key, HashOf(key))].Value = kNone;
}

void KeyTable::Reserve(std::size_t keys) {
    std::size_t size = slots_.size();
    while (keys >= size / 4 * 3) size *= 2;
    if (size != slots_.size()) Rehash(size);
}

void KeyTable::Grow() {
    Rehash(2 * slots_.size());
}

// The keys are known to differ, so each one goes to the first free slot of its run without comparing.
void KeyTable::Rehash(std::size_t size) {
    const std::size_t mask = size - 1;
    for (const Slot& slot : std::exchange(slots_, std::vector<Slot>(size))) {
        if (slot.Position == 0) continue;
        std::size_t index = slot.Hash & mask;
        while (slots_[index].Position != 0) index = (index + 1) & mask;
        slots_[index] = slot;
    }
}

}  // namespace sorvan
