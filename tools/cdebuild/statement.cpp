#include "tools/cdebuild/statement.h"

#include <algorithm>
#include <charconv>

namespace sorvan {
namespace {

std::optional<int> ToNumber(std::string_view digits, int base = 10) {
    int number = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number, base);
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

}  // namespace

Statement::Statement(std::string_view utf8_line) {
    bool quoted = false;
    std::string word;
    for (char c : std::string(utf8_line.substr(0, utf8_line.find("//"))) + ' ') {
        if (c == '"') {
            quoted = !quoted;
        } else if (c != ' ' || quoted) {
            word += c;
        } else if (!word.empty()) {
            words_.push_back(std::exchange(word, {}));
        }
    }
    if (quoted) throw std::invalid_argument("a quotation mark is missing");
}

std::string Statement::TakeWord() {
    if (words_.empty()) throw std::invalid_argument("the line ends too early");
    std::string word = std::move(words_.front());
    words_.erase(words_.begin());
    return word;
}

std::optional<std::pair<int, int>> Statement::TakePair(char separator) {
    const std::string_view word = words_.empty() ? std::string_view() : words_.front();
    const std::size_t split = word.find(separator);
    if (split == std::string_view::npos) return std::nullopt;
    const std::optional<int> first = ToNumber(word.substr(0, split));
    const std::optional<int> second = ToNumber(word.substr(split + 1));
    if (!first || !second) return std::nullopt;
    TakeWord();
    return std::pair(*first, *second);
}

bool Statement::TakeSwitch(std::string_view name) {
    return std::erase(words_, name) > 0;
}

std::optional<std::string> Statement::TakeValue(std::string_view name) {
    const std::string start = std::string(name) + '=';
    const auto found = std::ranges::find_if(words_, [&](const std::string& word) { return word.starts_with(start); });
    if (found == words_.end()) return std::nullopt;
    std::string value = found->substr(start.size());
    words_.erase(found);
    return value;
}

bool Statement::Take(std::string_view name, int& member) {
    const std::optional<std::string> value = TakeValue(name);
    if (!value) return false;
    const std::optional<int> number = ToNumber(*value);
    if (!number) throw std::invalid_argument("not a number: " + *value);
    member = *number;
    return true;
}

bool Statement::Take(std::string_view name, Text& member) {
    const std::optional<std::string> value = TakeValue(name);
    if (value) member = Text::FromUtf8(*value);
    return value.has_value();
}

bool Statement::Take(std::string_view name, Color& member) {
    const std::optional<std::string> value = TakeValue(name);
    if (!value) return false;
    const std::optional<int> rgb =
        value->size() == 7 && value->front() == '#' ? ToNumber(value->substr(1), 16) : std::nullopt;
    if (!rgb) throw std::invalid_argument("not a colour: " + *value);
    member = Rgb(*rgb >> 16, *rgb >> 8, *rgb);
    return true;
}

void Statement::ExpectEnd() const {
    if (!words_.empty()) throw std::invalid_argument("not understood: " + words_.front());
}

int Statement::IndexOf(const std::string& value, std::initializer_list<std::string_view> choices) {
    const auto found = std::ranges::find(choices, value);
    if (found == choices.end()) throw std::invalid_argument("no such choice: " + value);
    return static_cast<int>(found - choices.begin());
}

}  // namespace sorvan
