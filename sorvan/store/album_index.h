// The user's photo album: a JPEG file for each picture of a race, numbered 00-99, and for each year and course an
// index with a record of each picture: the race's name, track, distance and class, the picture's keywords and comment.
#pragma once

#include <optional>
#include <vector>

#include "sorvan/store/store_paths.h"

namespace sorvan {

inline constexpr int kAlbumPictures = 100;

// The first number from 00 that has no picture yet; empty when all 100 are taken.
std::optional<int> FirstFreeAlbumNumber(const StorePaths& paths, TextView race_key);

// Adds the record of picture `number` of the race, or writes it anew without its keywords and comment. The text is
// the message when the index is out of step, and nothing is written then. Throws FileError.
[[nodiscard]] Text AddAlbumKey(const StorePaths& paths, int number, TextView race_line);

struct AlbumPicture {
    Text RaceKey;
    int Number = 0;
    Path File;
    // From the index; empty for a picture without its record.
    Text RaceLabel;
    int TrackCode = 0;
    int Kyori = 0;
    int JyokenCode = 0;
    Text GradeCode;
    std::vector<int> Keywords;  // numbers in the user's list, from 1
    Text Comment;
};

// The pictures of the races, in the order of the races and then of their numbers. Throws FileError.
std::vector<AlbumPicture> ListAlbumPictures(const StorePaths& paths, const Lines& race_keys);
// All the pictures of a year and a course folder ("01"-"10", or "11" for the rest).
std::vector<AlbumPicture> ListAlbumFolder(const StorePaths& paths, TextView year, TextView course_folder);
// The years that have an album folder, newest first.
Lines ListAlbumYears(const StorePaths& paths);

// The text is the message when the picture has no record or the index is out of step. Throws FileError.
[[nodiscard]] Text SetAlbumKeywords(const StorePaths& paths, const AlbumPicture& picture);

// The user's keywords, numbered from 1 by their lines. Throws FileError.
Lines ReadAlbumKeywords(const StorePaths& paths);
void SaveAlbumKeywords(const StorePaths& paths, const Lines& keywords);
inline constexpr int kAlbumKeywordCount = 99;

}  // namespace sorvan
