// The playlists by which a video service names its streams: XML with an entry that refers to the stream.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvan {

// Addresses ending in .asx or .wvx name a playlist rather than a video.
bool IsPlaylistAddress(std::string_view address);

// The address of the first entry's stream, resolved against the playlist's own address when it is relative.
// Empty when the document names none.
std::optional<std::string> PlaylistStream(std::string_view document, std::string_view playlist_address);

}  // namespace sorvan
