#include "platform/player/playlist.h"

#include <algorithm>
#include <cctype>

namespace sorvan {
namespace {

std::string Lowered(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string Unescaped(std::string_view value) {
    constexpr std::string_view kAmpersand = "&amp;";
    std::string plain;
    while (!value.empty()) {
        const bool escaped = value.starts_with(kAmpersand);
        plain.push_back(value.front());
        value.remove_prefix(escaped ? kAmpersand.size() : 1);
    }
    return plain;
}

std::string Resolved(const std::string& reference, std::string_view base) {
    const std::size_t authority = base.find("://");
    if (reference.find("://") != std::string::npos || authority == std::string_view::npos) return reference;
    std::size_t kept = base.rfind('/') + 1;
    if (reference.starts_with('/')) kept = std::min(base.find('/', authority + 3), base.size());
    std::string resolved;
    resolved.reserve(kept + reference.size());
    resolved.append(base.data(), kept);
    resolved.append(reference);
    return resolved;
}

}  // namespace

bool IsPlaylistAddress(std::string_view address) {
    const std::string lower = Lowered(address.substr(0, address.find_first_of("?#")));
    return lower.ends_with(".asx") || lower.ends_with(".wvx");
}

std::optional<std::string> PlaylistStream(std::string_view document, std::string_view playlist_address) {
    const std::string lower = Lowered(document);
    for (std::size_t ref = lower.find("<ref"); ref != std::string::npos; ref = lower.find("<ref", ref + 1)) {
        const std::size_t end = lower.find('>', ref);
        const std::size_t href = lower.find("href", ref);
        if (end == std::string::npos || href == std::string::npos || href > end) continue;
        const std::size_t open = lower.find_first_of("\"'", href);
        if (open == std::string::npos || open > end) continue;
        const std::size_t close = lower.find(lower[open], open + 1);
        if (close == std::string::npos || close == open + 1) continue;
        return Resolved(Unescaped(document.substr(open + 1, close - open - 1)), playlist_address);
    }
    return std::nullopt;
}

}  // namespace sorvan
