// Following a video service's playlist to its stream.

#include "platform/player/playlist.h"

#include <gmock/gmock.h>

namespace sorvan {
namespace {

constexpr std::string_view kPlaylist = "http://video.test/contents/081/01/meta/08511b.wvx";

TEST(Playlist, NamesTheFirstEntrysStream) {
    EXPECT_EQ(PlaylistStream(R"(<ASX version="3.0"><Entry><Ref HREF="http://s.test/a.wmv?x=1&amp;y=2"/></Entry>)"
                             R"(<Entry><Ref href="http://s.test/b.wmv"/></Entry></ASX>)",
                             kPlaylist),
              "http://s.test/a.wmv?x=1&y=2");
    EXPECT_EQ(PlaylistStream("<asx><entry><ref href='/clips/race.wmv'/></entry></asx>", kPlaylist),
              "http://video.test/clips/race.wmv");
    EXPECT_EQ(PlaylistStream("<asx><entry><ref href=\"race.wmv\"/></entry></asx>", kPlaylist),
              "http://video.test/contents/081/01/meta/race.wmv");
    EXPECT_EQ(PlaylistStream("<asx><entry><ref/><ref href=\"\"/></entry></asx>", kPlaylist), std::nullopt);
    EXPECT_EQ(PlaylistStream("<html>Not Found</html>", kPlaylist), std::nullopt);
    // An address of another element, or one without quotes, is no stream; a quote ends only at its own kind.
    EXPECT_EQ(PlaylistStream(R"(<asx><entry><ref href=a.wmv/><ref/><moreinfo href="http://info.test/"/>)"
                             R"(<ref href="http://s.test/it's.wmv"/></entry></asx>)",
                             kPlaylist),
              "http://s.test/it's.wmv");
}

TEST(Playlist, IsKnownByItsAddress) {
    EXPECT_TRUE(IsPlaylistAddress(kPlaylist));
    EXPECT_TRUE(IsPlaylistAddress("http://index.test/JRADB/asx/2008/05/200801050211P.ASX?t=1"));
    EXPECT_FALSE(IsPlaylistAddress("http://video.test/clips/race.wmv"));
}

}  // namespace
}  // namespace sorvan
