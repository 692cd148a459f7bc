// The items of a picker: what the user reads, and what each stands for.
#pragma once

#include <vector>

#include "platform/text.h"

namespace sorvan {

struct Choice {
    Text Caption;
    Text Key;
};
using Choices = std::vector<Choice>;

inline Lines CaptionsOf(const Choices& choices) {
    Lines captions;
    for (const Choice& choice : choices) captions.push_back(choice.Caption);
    return captions;
}

// The first item stands in for a key that none has.
inline int IndexOf(const Choices& choices, TextView key) {
    const auto found = std::ranges::find_if(choices, [&](const Choice& choice) { return choice.Key == key; });
    return found != choices.end() ? static_cast<int>(found - choices.begin()) : 0;
}

// Empty without such an item.
inline Text KeyAt(const Choices& choices, int index) {
    return index >= 0 && index < std::ssize(choices) ? choices[static_cast<std::size_t>(index)].Key : Text();
}

}  // namespace sorvan
