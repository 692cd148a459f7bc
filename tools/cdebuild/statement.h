// One line of a layout source: leading words, then options of the forms `name` and `name=value`.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/text.h"

namespace sorvan {

// Each word is taken once. Whatever is missing or malformed throws std::invalid_argument.
class Statement {
public:
    explicit Statement(std::string_view utf8_line);

    bool IsEmpty() const { return words_.empty(); }

    std::string TakeWord();
    // The next word when it is two numbers around `separator`, as in "4,16" or "88x20".
    std::optional<std::pair<int, int>> TakePair(char separator);

    bool TakeSwitch(std::string_view name);
    std::optional<std::string> TakeValue(std::string_view name);
    // These leave the member alone, and return false, when the option isn't given.
    bool Take(std::string_view name, int& member);
    bool Take(std::string_view name, Text& member);
    bool Take(std::string_view name, Color& member);
    // The value is one of `choices`, which are in the order of the enumerators.
    template <class Enum>
    void TakeChoice(std::string_view name, Enum& member, std::initializer_list<std::string_view> choices) {
        if (const auto value = TakeValue(name)) member = static_cast<Enum>(IndexOf(*value, choices));
    }

    void ExpectEnd() const;

private:
    static int IndexOf(const std::string& value, std::initializer_list<std::string_view> choices);

    std::vector<std::string> words_;
};

}  // namespace sorvan
