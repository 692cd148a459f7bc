#include "sorvan/state/ipat_profiles.h"

#include <random>
#include <vector>

#include "platform/bytes.h"

namespace sorvan {
namespace {

constexpr std::int32_t kEndOfCharacter = -1;
constexpr std::int32_t kEndOfBlock = -999;
constexpr int kDigitWidth = 9;
constexpr std::int32_t kSmallestMultiplier = 1'000;
constexpr std::int32_t kLargestMultiplier = 7'000'000;  // times 127 it still has nine digits

// For the places 1, 3, 5... and 2, 4, 6... of a text. A character's digits use them the other way round.
struct Multipliers {
    std::int32_t Odd = 0;
    std::int32_t Even = 0;

    std::int32_t OfCharacter(int position) const { return position % 2 == 1 ? Odd : Even; }
    std::int32_t OfDigit(int position) const { return OfCharacter(position + 1); }
};

// For the owner's id, and for each field of the login data.
struct ScrambleKey {
    std::array<Multipliers, 1 + std::tuple_size_v<IPATLogin>> Pairs;

    const Multipliers& Owner() const { return Pairs.front(); }
    const Multipliers& Field(std::size_t index) const { return Pairs[1 + index]; }
};

Path KeyFile(const Folders& folders) {
    return folders.UsersFolder() / "IPATKey.dat";
}

Path ProfileFile(const Folders& folders, int index) {
    return folders.UserFolder / ToPath(Format("User{}.dat", index + 1));
}

std::optional<ScrambleKey> ReadKey(const Folders& folders) {
    const std::string bytes = ReadFile(KeyFile(folders)).value_or("");
    ByteReader in(bytes);
    ScrambleKey key;
    for (Multipliers& pair : key.Pairs) {
        pair = {in.Read<std::int32_t>(), in.Read<std::int32_t>()};
        if (std::min(pair.Odd, pair.Even) < kSmallestMultiplier) return std::nullopt;
        if (std::max(pair.Odd, pair.Even) > kLargestMultiplier) return std::nullopt;
    }
    return key;
}

ScrambleKey ReadOrDrawKey(const Folders& folders) {
    if (const std::optional<ScrambleKey> stored = ReadKey(folders)) return *stored;
    std::random_device random;
    std::uniform_int_distribution<std::int32_t> multiplier(kSmallestMultiplier, kLargestMultiplier);
    ScrambleKey key;
    ByteWriter out;
    for (Multipliers& pair : key.Pairs) {
        pair = {multiplier(random), multiplier(random)};
        out.Write<std::int32_t>(pair.Odd);
        out.Write<std::int32_t>(pair.Even);
    }
    SaveFile(KeyFile(folders), out.Bytes(), SaveMode::OwnerOnly);
    return key;
}

std::vector<std::int32_t> ScrambleText(TextView text, Multipliers by) {
    std::vector<std::int32_t> values;
    for (int i = 1; i <= text.Length(); ++i) {
        const Text digits = Format("{:0{}}", text.At(i) * by.OfCharacter(i), kDigitWidth);
        for (int j = 1; j <= digits.Length(); ++j) values.push_back(digits.At(j) * by.OfDigit(j));
        values.push_back(kEndOfCharacter);
    }
    return values;
}

void WriteUserField(ByteWriter& out, TextView text, Multipliers by) {
    for (const std::int32_t value : ScrambleText(text, by)) out.Write<std::int32_t>(value);
    out.Write<std::int32_t>(kEndOfBlock);
}

// A block without its end gives nothing.
Text ReadUserField(ByteReader& in, Multipliers by) {
    Text text;
    Text digits;
    for (int position = 1;;) {
        const auto value = in.Read<std::int32_t>();
        if (in.Failed()) return {};
        if (value == kEndOfBlock) return text;
        if (value != kEndOfCharacter) {
            digits += static_cast<char>(value / by.OfDigit(digits.Length() + 1));
            continue;
        }
        if (const auto character = static_cast<char>(digits.ToInt() / by.OfCharacter(position++))) text += character;
        digits.Clear();
    }
}

}  // namespace

std::optional<StoredIPATProfile> ReadIPATProfile(const Folders& folders, TextView user_id, int index) {
    const std::string bytes = ReadFile(ProfileFile(folders, index)).value_or("");
    ByteReader in(bytes);
    StoredIPATProfile stored{{in.ReadText(kIPATNameLength + 1)}};
    if (in.AtEnd()) return std::nullopt;

    const std::optional<ScrambleKey> key = ReadKey(folders);
    stored.Foreign = !key || ReadUserField(in, key->Owner()).TrimRight() != user_id.TrimRight();
    if (stored.Foreign) return stored;
    for (std::size_t field = 0; Text & text : stored.Profile.Login) text = ReadUserField(in, key->Field(field++));
    return stored;
}

void WriteIPATProfile(const Folders& folders, TextView user_id, int index, const IPATProfile& profile) {
    const Path file = ProfileFile(folders, index);
    if (std::ranges::all_of(profile.Login, &Text::IsEmpty)) {
        if (!RemoveFile(file)) throw FileError(file, "削除できません。");
        return;
    }
    const ScrambleKey key = ReadOrDrawKey(folders);
    ByteWriter out;
    out.WriteText(profile.Name, kIPATNameLength, ' ');
    out.Write<char>('\0');
    WriteUserField(out, user_id, key.Owner());
    for (std::size_t field = 0; const Text& text : profile.Login) WriteUserField(out, text, key.Field(field++));
    SaveFile(file, out.Bytes(), SaveMode::OwnerOnly);
}

}  // namespace sorvan
