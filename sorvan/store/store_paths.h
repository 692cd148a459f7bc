// Where each file of the store lies. Bytes from a record or a text box reach a path only through here.
#pragma once

#include <optional>

#include "common/records/course_record_line.h"
#include "sorvan/state/folders.h"

namespace sorvan {

// Empty when a part that the name needs is too short, or holds anything but ASCII letters and digits.
using CheckedPath = std::optional<Path>;
// The same name as the system spells it, for a lookup that finds its file in the cache: making a Path splits the name
// into its parts, which costs more than the rest of such a lookup.
using CheckedName = std::optional<Path::string_type>;

inline CheckedPath ToCheckedPath(CheckedName name) {
    return name ? CheckedPath(Path(std::move(*name))) : std::nullopt;
}

// Only ASCII letters and digits are.
bool IsPathPart(TextView bytes);
// A name that the user gave, fit to be part of a file's name on every system: no separators, no characters that
// Windows refuses, no dots or blanks at the end, not too long.
bool IsNamePart(TextView name);

enum class CourseRecordFile { TwoYearOlds, OtherAges, G1 };
enum class Courses { Chuo, Others };

// Of a `key` only as much is read as the name needs: a race key will do for a day and course, a date or a year.
class StorePaths {
public:
    explicit StorePaths(const Folders& folders) : folders_(folders) {}
    explicit StorePaths(Folders&&) = delete;

    // Races. All courses outside the JRA share the files of course "00".
    CheckedPath RaceFolder(TextView key) const;
    CheckedPath RaceDay(TextView key) const { return ToCheckedPath(RaceDayName(key)); }
    CheckedName RaceDayName(TextView key) const;
    CheckedPath YearRaceIndex(TextView key) const;
    CheckedPath LateResults(TextView key) const;
    CheckedPath RunnerIndex(TextView key, TextView uma_key) const;  // the birth year will do for the horse
    Path RunnerWorkFolder() const { return folders_.ProgramFolder / "Tmp"; }
    CheckedPath RunnerWork(TextView key) const;
    Path NitteiFolder() const { return folders_.DataRoot / "Nittei"; }
    CheckedPath Nittei(TextView key, Courses courses) const;
    CheckedPath YearSchedule(TextView key) const;
    Path TokubetuFolder() const { return folders_.DataRoot / "Tokubetu"; }
    Path Tokubetu() const { return TokubetuFolder() / "Tokubetu.dat"; }
    CheckedPath TokubetuRace(TextView race_key) const;  // the race made up from its registrations
    CheckedPath CourseRecords(TextView jyou_code, CourseRecordFile file) const;
    CheckedPath CourseRecords(CourseRecordLine record) const;

    // Horses and people.
    CheckedPath Horse(TextView uma_key) const { return ToCheckedPath(HorseName(uma_key)); }
    CheckedName HorseName(TextView uma_key) const;
    CheckedPath HorseIndex(TextView uma_key) const;
    CheckedPath Kishu(TextView code) const { return ToCheckedPath(KishuName(code)); }
    CheckedName KishuName(TextView code) const;
    CheckedPath Choukyoushi(TextView code) const { return ToCheckedPath(ChoukyoushiName(code)); }
    CheckedName ChoukyoushiName(TextView code) const;
    CheckedPath Breeder(TextView code) const { return ToCheckedPath(BreederName(code)); }
    CheckedName BreederName(TextView code) const;
    CheckedPath Banusi(TextView code) const { return ToCheckedPath(BanusiName(code)); }
    CheckedName BanusiName(TextView code) const;
    CheckedPath Hansyoku(TextView hansyoku_num) const { return ToCheckedPath(HansyokuName(hansyoku_num)); }
    CheckedName HansyokuName(TextView hansyoku_num) const;
    CheckedPath KishuRides(TextView key) const;
    CheckedPath ChoukyoushiRides(TextView key) const;
    CheckedPath HanroDay(TextView date) const;
    CheckedPath HanroMonthIndex(TextView date) const;

    // Odds and race-day records. `kind` is the record's: "O1", "WH", ...
    CheckedPath Odds(TextView key, TextView kind) const;
    Path SokuhouFolder() const { return folders_.DataRoot / "Cache" / "Sokuhou"; }
    CheckedPath Sokuhou(TextView key, TextView kind) const;
    Path JikeiFolder() const { return folders_.DataRoot / "Jikei"; }
    CheckedPath Jikei(TextView race_key, TextView kind) const;

    // What is derived from the results, and the download's own notes.
    Path TimeFolder() const { return folders_.DataRoot / "Time"; }
    Path InstalledTimeFolder() const { return folders_.ProgramFolder / "Time"; }
    CheckedPath Variants(TextView key) const;
    CheckedPath Paces(TextView key) const;
    Path PendingMonths() const { return folders_.DataRoot / "Pt_date.dat"; }
    Path SetupDate() const { return folders_.DataRoot / "Setup.dat"; }
    Path ErrorLog() const { return folders_.DataRoot / "Vek_log.txt"; }
    Path FromTimes() const { return folders_.DataFolder / "ZebFdate.dat"; }
    Path BranticFromTimes() const { return folders_.DataRoot / "Fromdate.dat"; }
    Path BranticFavourites() const { return folders_.DataRoot / "User" / "List.dat"; }

    // Race-card files, which are never shared.
    Path DenmaFolder() const { return folders_.DataFolder / "Denma"; }
    CheckedPath Denma(TextView key) const;
    Path TokubetuDenmaFolder() const { return folders_.DataFolder / "Tokubetu"; }
    CheckedPath TokubetuDenma(TextView key) const;

    // Watched horses, which all users share.
    Path CheckList() const { return folders_.UsersFolder() / "Check" / "Check.dat"; }
    CheckedPath CheckResults(TextView key) const;

    // The current user's files; empty too while no user is chosen.
    CheckedPath Comments(TextView key) const;
    CheckedPath Memos(TextView key) const;
    CheckedPath Fusen(TextView race_key) const;
    // A race's sticky notes and pasted pictures, which are kept for each layout.
    CheckedPath FusenNotes(TextView race_key, TextView layout_name) const;
    CheckedPath FusenPicture(TextView race_key, TextView layout_name, int number) const;
    // The album of a race's year and course: its pictures, numbered 0-99, and their keyword index. These files and
    // the lap tables may be spelt in another case, as a copy from Windows may leave them.
    CheckedPath AlbumFolder(TextView race_key) const;
    CheckedPath AlbumPicture(TextView race_key, int number) const;
    CheckedPath AlbumIndex(TextView race_key) const;
    // The user's list of keywords for pictures.
    CheckedPath AlbumKeywords() const;
    CheckedPath KijunLaps(TextView jyou_code) const;
    // The same as the program names it, whether it is there or spelt otherwise.
    CheckedPath KijunLapsAsNamed(TextView jyou_code) const;
    CheckedPath BabaHosei(TextView key) const;
    // A picture of the user's as a window is asked for it, in text: its place within the user's folder, which CP932
    // spells whatever the folders above are called.
    Text UserPictureKey(const Path& picture) const;
    Path UserPicture(TextView key) const;

private:
    const Folders& folders_;
};

}  // namespace sorvan
