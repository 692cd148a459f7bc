// The service through which every window reads the store.
#pragma once

#include <algorithm>
#include <vector>

#include "common/records/race_line.h"
#include "sorvan/store/file_cache.h"
#include "sorvan/store/store_paths.h"

namespace sorvan {

// A horse's run: the lines of the race and of the runner.
struct UmaRun {
    Text Race;
    Text Runner;
};

enum class Walk { Backward, Forward };

struct UmaRaceQuery {
    Text UmaKey;
    Text Date;  // yyyymmdd, which is included; it need not be a day of the calendar
    Walk Direction = Walk::Backward;
    int Limit = 999;
    bool AllRaces = false;  // runs only: also those without results yet
};

struct CourseRecordKey {
    Text JyouCode;
    int TrackCode = 0;  // only its surface counts
    int Kyori = 0;
    bool IsG1 = false;
    bool TwoYearOlds = false;
    Text Date;  // only earlier records count
    bool Arab = false;

    // The course record that the race is run against, of its own ages.
    static CourseRecordKey Of(RaceLine race);
};

// What is missing, cut off or garbled comes back empty. A file that is there but can't be read throws FileError.
class DataStore {
public:
    // Follows the folders as they change.
    explicit DataStore(const Folders& folders) : folders_(folders), paths_(folders) {}
    explicit DataStore(Folders&&) = delete;

    const Folders& Roots() const { return folders_; }
    const StorePaths& Paths() const { return paths_; }

    // Any file, through the cache. Hold the result while you use its lines:
    //     const SharedFile file = store.File(store.Paths().RaceDay(key));
    SharedFile File(const CheckedPath& path) const { return path ? cache_.Get(*path) : cache_.Missing(); }
    // The same by the name alone, which is quicker where the file is likely held.
    SharedFile FileNamed(const CheckedName& name) const { return name ? cache_.Get(*name) : cache_.Missing(); }
    // A few lines of a file of fixed layout, through the cache, by places worked out from its stamp.
    SharedLines LinesOf(const CheckedPath& path, const LinePlacesOf& places_of) const {
        return path ? cache_.GetLines(*path, places_of) : std::make_shared<const FileLines>(cache_.Missing());
    }
    // Our own writes are seen at once; before a download, this makes the changes of other programs seen too.
    void CheckFilesAgain() const { cache_.CheckAgain(); }

    // kind                    key
    // RA, O1 to O6            race key ("RA" may give a payout placeholder)
    // SE                      race key + horse id
    // UM, SK                  horse id
    // KS, CH, BR, BN, HN      the code or number
    // RC                      course 2, track 2, distance 4, "1", two-year-olds "1" or "0", date 8, "2" for Arabs
    // CM, MM                  race key + "_" + horse id + "*"; gives the text of the comment or memo
    Text GetRecord(TextView kind, TextView key) const;
    // The odds record of a race (kind O1 to O6) as GetRecord gives it, seen in its file, which the result holds: a
    // caller that looks again finds the same file while it is unchanged, and need copy or compare nothing.
    struct HeldRecord {
        SharedFile File;
        TextView Line;  // empty where the race has none
    };
    HeldRecord GetOddsRecord(TextView kind, TextView race_key) const;
    Text GetCourseRecord(const CourseRecordKey& key) const;
    // The file that holds the key's records, for callers that look up many keys of one course.
    CheckedPath CourseRecordFileOf(const CourseRecordKey& key) const;

    // The race line, then a line for each runner, which is empty where the runner isn't stored. Or no lines.
    Lines GetRaceData(TextView race_key) const;
    // The keys (year, month, day and course) of the days that have a file of races in the year of `key`, in the order
    // of the files' names.
    Lines ListRaceDayKeys(TextView key) const;
    // As GetRecord("RA") gives it, but read by the places of the day file where it has them, so that one race of a
    // day not held is found without reading the whole day.
    Text GetRaceLine(TextView race_key) const;
    // The runner is looked for only when the race is found. The key's meeting and day numbers aren't read.
    UmaRun GetRaceSE(TextView runner_key) const;

    // ShortRaceKeys (date, course, race number) in ascending order. Whole years are taken until the limit is reached.
    Lines GetUmaRaceKeys(const UmaRaceQuery& query) const;
    // The runs up to the limit, the one nearest to the date last, from as many years as it takes. Cancelled races are
    // left out. A race that its day file lacks has its ShortRaceKey for a race line and no runner line, and doesn't
    // count.
    std::vector<UmaRun> GetUmaRuns(const UmaRaceQuery& query) const;

private:
    const Folders& folders_;
    StorePaths paths_;
    mutable FileCache cache_;
};

// The files of one action over many records, such as filling a list: each is found and read once by its key, the
// year of a yearly file or the code of a course's table.
class FilesByKey {
public:
    struct Found {
        Path File;  // empty where the key names none
        SharedFile Content;
    };

    explicit FilesByKey(const DataStore& store) : store_(store) {}

    // The file of `key`, which `path_of(key)` names the first time it is asked for.
    template <class PathOf>
    const Found& Get(TextView key, PathOf path_of) {
        auto known = std::ranges::find(files_, key, [](const auto& entry) { return entry.first.View(); });
        if (known == files_.end()) {
            const CheckedPath path = path_of(key);
            known = files_.insert(known, {Text(key), {.File = path.value_or(Path()), .Content = store_.File(path)}});
        }
        return known->second;
    }

private:
    const DataStore& store_;
    std::vector<std::pair<Text, Found>> files_;  // few: a list meets few years or courses
};

// A race key with blanks for the meeting and day numbers, which the lookups of races and runners don't need.
Text RaceKeyOfShortKey(TextView short_race_key);

// The best record for the key in the file that CourseRecordFileOf names, already read.
Text FindCourseRecord(const StoreFile& file, const CourseRecordKey& key);
// The record in force of a surface (track code 11 for turf, 23 for dirt) and a distance.
struct CourseRecordOf {
    int TrackCode;
    int Kyori;
    TextView Line;  // a view into the file
    bool Is(int track_code, int kyori) const { return TrackCode == track_code && Kyori == kyori; }
};
// In one pass, the answers for every key that differs from `key` only in its surface and distance, each once. A
// short list: a file has few distances.
std::vector<CourseRecordOf> FindCourseRecords(const StoreFile& file, const CourseRecordKey& key);

}  // namespace sorvan
