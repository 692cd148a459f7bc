#include "sorvan/store/store_paths.h"

#include <initializer_list>

namespace sorvan {
namespace {

struct NamePart {
    TextView Bytes;
    int Length;  // that they must have
};

// Each "{}" of the pattern stands for the next part. Put together as a string: a Path parses itself anew at every step,
// and each lookup passes through here.
CheckedName BuildName(const Path& root, std::string_view pattern, std::initializer_list<NamePart> parts) {
    if (root.empty()) return std::nullopt;
    Path::string_type name;
    name.reserve(root.native().size() + 2 * pattern.size() + 16);
    name = root.native();
    if (root.has_filename()) name += Path::preferred_separator;
    const auto append = [&name](std::string_view ascii) {
        if constexpr (std::is_same_v<Path::value_type, char> && Path::preferred_separator == '/') {
            name += ascii;
        } else {
            for (const char c : ascii) name += c == '/' ? Path::preferred_separator : static_cast<Path::value_type>(c);
        }
    };
    for (const NamePart& part : parts) {
        const std::string_view bytes = part.Bytes.Bytes();
        if (part.Bytes.Length() != part.Length || !IsPathPart(part.Bytes)) return std::nullopt;
        const std::size_t gap = pattern.find("{}");
        append(pattern.substr(0, gap));
        append(bytes);
        pattern.remove_prefix(gap + 2);
    }
    append(pattern);
    return name;
}

CheckedPath Build(const Path& root, std::string_view pattern, std::initializer_list<NamePart> parts) {
    return ToCheckedPath(BuildName(root, pattern, parts));
}

NamePart Part(TextView text, int position, int length) {
    return {text.Field(position, length), length};
}

NamePart Year(TextView key) {
    return {RaceKeyView(key).Year(), 4};
}

NamePart MonthDay(TextView key) {
    return {RaceKeyView(key).MonthDay(), 4};
}

NamePart Date(TextView key) {
    return {RaceKeyView(key).Date(), 8};
}

NamePart DayJyou(TextView key) {
    return {RaceKeyView(key).DayJyouKey(), 10};
}

NamePart RaceNum(TextView key) {
    return {RaceKeyView(key).RaceNum(), 2};
}

NamePart FileJyou(TextView key) {
    const RaceKeyView view(key);
    return {view.IsChuo() ? view.JyouCode() : TextView("00"), 2};
}

NamePart BirthYear(TextView uma_key) {
    return {UmaKeyView(uma_key).BirthYear(), 4};
}

// Courses outside the JRA share one folder of the album.
NamePart AlbumCourse(TextView key) {
    const TextView code = RaceKeyView(key).JyouCode();
    return {code.ToInt(11) < 11 ? code : TextView("11"), 2};
}

constexpr int kLongestName = 64;

CheckedPath Named(const CheckedPath& before, TextView name, std::string_view after) {
    if (!before || !IsNamePart(name)) return std::nullopt;
    return Path(before->native() + ToPath(name).native() + Path(after).native());
}

// A user's own file, which a copy from Windows may have spelt in another case ("LAP05.DAT"): read and saved under
// the name it has.
CheckedPath AsSpelt(CheckedPath path) {
    if (path) path = FindFile(path->parent_path(), ToText(path->filename()));
    return path;
}

}  // namespace

bool IsNamePart(TextView name) {
    constexpr std::string_view kRefused = "<>:\"/\\|?*";
    const std::string_view bytes = name.Bytes();
    if (bytes.empty() || bytes.size() > kLongestName || bytes.back() == '.' || bytes.back() == ' ') return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (IsLeadByte(bytes[i])) {
            if (++i == bytes.size()) return false;  // cut in half
        } else if (byte < 0x20 || byte == 0x7F || kRefused.find(bytes[i]) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool IsPathPart(TextView bytes) {
    return std::ranges::all_of(bytes.Bytes(), IsAsciiLetterOrDigit);
}

CheckedPath StorePaths::RaceFolder(TextView key) const {
    return Build(folders_.DataRoot, "Race/{}", {Year(key)});
}

CheckedName StorePaths::RaceDayName(TextView key) const {
    return BuildName(folders_.DataRoot, "Race/{}/RA{}{}.dat", {Year(key), MonthDay(key), FileJyou(key)});
}

CheckedPath StorePaths::YearRaceIndex(TextView key) const {
    return Build(folders_.DataRoot, "Race/{}/RA{}{}.idx", {Year(key), Year(key), FileJyou(key)});
}

CheckedPath StorePaths::LateResults(TextView key) const {
    return Build(folders_.DataRoot, "Race/{}/ND{}.dat", {Year(key), Year(key)});
}

CheckedPath StorePaths::RunnerIndex(TextView key, TextView uma_key) const {
    return Build(folders_.DataRoot, "Race/{}/SE{}{}.idx",
                 {Year(key), {RaceKeyView(key).ShortYear(), 2}, BirthYear(uma_key)});
}

CheckedPath StorePaths::RunnerWork(TextView key) const {
    return Build(RunnerWorkFolder(), "SE{}.tmp", {Year(key)});
}

CheckedPath StorePaths::Nittei(TextView key, Courses courses) const {
    return Build(NitteiFolder(), courses == Courses::Chuo ? "N{}a.dat" : "N{}b.dat", {Year(key)});
}

CheckedPath StorePaths::YearSchedule(TextView key) const {
    return Build(folders_.DataRoot, "YS/YS{}.dat", {Year(key)});
}

CheckedPath StorePaths::TokubetuRace(TextView race_key) const {
    return Build(TokubetuFolder(), "{}.dat", {Part(race_key, 1, kRaceKeyLength)});
}

CheckedPath StorePaths::CourseRecords(TextView jyou_code, CourseRecordFile file) const {
    const NamePart letter = Part("abc", static_cast<int>(file) + 1, 1);
    return Build(folders_.DataRoot, "Record/RC{}{}.dat", {{jyou_code, 2}, letter});
}

CheckedPath StorePaths::CourseRecords(CourseRecordLine record) const {
    const TextView jyou_code = record.Key().JyouCode();
    if (record.IsG1Record()) return CourseRecords(jyou_code, CourseRecordFile::G1);
    const int age = record.Key().Year().ToInt() - UmaKeyView(record.Holder().UmaKey()).BirthYear().ToInt();
    return CourseRecords(jyou_code, age == 2 ? CourseRecordFile::TwoYearOlds : CourseRecordFile::OtherAges);
}

CheckedName StorePaths::HorseName(TextView uma_key) const {
    return BuildName(folders_.DataRoot, "Uma/{}/UM{}.dat",
                     {BirthYear(uma_key), Part(UmaKeyView(uma_key).Serial(), 1, 4)});
}

CheckedPath StorePaths::HorseIndex(TextView uma_key) const {
    return Build(folders_.DataRoot, "Uma/{}/UM{}.idx", {BirthYear(uma_key), BirthYear(uma_key)});
}

CheckedName StorePaths::KishuName(TextView code) const {
    return BuildName(folders_.DataRoot, "Kishu/KS{}.dat", {Part(code, 3, 1)});
}

CheckedName StorePaths::ChoukyoushiName(TextView code) const {
    return BuildName(folders_.DataRoot, "Etc/CH{}.dat", {Part(code, 3, 1)});
}

CheckedName StorePaths::BreederName(TextView code) const {
    return BuildName(folders_.DataRoot, "Etc/BR{}.dat", {Part(code, 1, 1)});
}

CheckedName StorePaths::BanusiName(TextView code) const {
    return BuildName(folders_.DataRoot, "Etc/BN{}.dat", {Part(code, 2, 1)});
}

CheckedName StorePaths::HansyokuName(TextView hansyoku_num) const {
    return BuildName(folders_.DataRoot, "Kettou/HN{}.dat", {Part(hansyoku_num, 5, 2)});
}

CheckedPath StorePaths::KishuRides(TextView key) const {
    return Build(folders_.DataRoot, "Kishu/KS{}.dat", {Year(key)});
}

CheckedPath StorePaths::ChoukyoushiRides(TextView key) const {
    return Build(folders_.DataRoot, "Kishu/CH{}.dat", {Year(key)});
}

CheckedPath StorePaths::HanroDay(TextView date) const {
    return Build(folders_.DataRoot, "Choukyou/{}/HC{}.dat", {Year(date), Part(date, 3, 6)});
}

CheckedPath StorePaths::HanroMonthIndex(TextView date) const {
    return Build(folders_.DataRoot, "Choukyou/{}/HC{}.idx", {Year(date), Part(date, 1, 6)});
}

CheckedPath StorePaths::Odds(TextView key, TextView kind) const {
    return Build(folders_.DataRoot, "Odds/{}/{}.{}", {Year(key), Date(key), {kind, 2}});
}

CheckedPath StorePaths::Sokuhou(TextView key, TextView kind) const {
    return Build(SokuhouFolder(), "{}.{}", {Date(key), {kind, 2}});
}

CheckedPath StorePaths::Jikei(TextView race_key, TextView kind) const {
    const NamePart jyou{RaceKeyView(race_key).JyouCode(), 2};
    return Build(JikeiFolder(), "{}/{}/JJ{}{}.{}",
                 {Year(race_key), MonthDay(race_key), jyou, RaceNum(race_key), {kind, 2}});
}

CheckedPath StorePaths::Variants(TextView key) const {
    return Build(TimeFolder(), "T{}.dat", {Year(key)});
}

CheckedPath StorePaths::Paces(TextView key) const {
    return Build(TimeFolder(), "P{}.dat", {Year(key)});
}

CheckedPath StorePaths::Denma(TextView key) const {
    return Build(DenmaFolder(), "{}/DE{}.dat", {Year(key), DayJyou(key)});
}

CheckedPath StorePaths::TokubetuDenma(TextView key) const {
    return Build(TokubetuDenmaFolder(), "{}.dat", {DayJyou(key)});
}

CheckedPath StorePaths::CheckResults(TextView key) const {
    return Build(CheckList().parent_path(), "CR{}.dat", {Year(key)});
}

CheckedPath StorePaths::Comments(TextView key) const {
    return Build(folders_.UserFolder, "Comment/{}/{}/CU{}.txt", {Year(key), MonthDay(key), DayJyou(key)});
}

CheckedPath StorePaths::Memos(TextView key) const {
    return Build(folders_.UserFolder, "Memo/{}/{}/MU{}.txt", {Year(key), MonthDay(key), DayJyou(key)});
}

CheckedPath StorePaths::Fusen(TextView race_key) const {
    return Build(folders_.UserFolder, "Fusen/{}/{}/DC{}{}.dat",
                 {Year(race_key), MonthDay(race_key), DayJyou(race_key), RaceNum(race_key)});
}

CheckedPath StorePaths::FusenNotes(TextView race_key, TextView layout_name) const {
    const CheckedPath before = Build(folders_.UserFolder, "Fusen/{}/{}/FS{}{}_",
                                     {Year(race_key), MonthDay(race_key), DayJyou(race_key), RaceNum(race_key)});
    return Named(before, layout_name, ".dat");
}

CheckedPath StorePaths::FusenPicture(TextView race_key, TextView layout_name, int number) const {
    const CheckedPath before = Build(folders_.UserFolder, "Fusen/{}/{}/FP{}{}_",
                                     {Year(race_key), MonthDay(race_key), DayJyou(race_key), RaceNum(race_key)});
    if (number < 0 || number > 99) return std::nullopt;
    return Named(before, layout_name, Format("_{:02}.jpg", number).Bytes());
}

CheckedPath StorePaths::AlbumFolder(TextView race_key) const {
    return Build(folders_.UserFolder, "Album/{}/{}", {Year(race_key), AlbumCourse(race_key)});
}

CheckedPath StorePaths::AlbumPicture(TextView race_key, int number) const {
    if (number < 0 || number > 99) return std::nullopt;
    const Text nn = Format("{:02}", number);
    return AsSpelt(Build(folders_.UserFolder, "Album/{}/{}/{}{}.jpg",
                         {Year(race_key), AlbumCourse(race_key), Part(race_key, 1, kRaceKeyLength), {nn, 2}}));
}

CheckedPath StorePaths::AlbumIndex(TextView race_key) const {
    const RaceKeyView key(race_key);
    return AsSpelt(Build(folders_.UserFolder, "Album/{}/{}/AK{}{}.dat",
                         {Year(race_key), AlbumCourse(race_key), Year(race_key), {key.JyouCode(), 2}}));
}

CheckedPath StorePaths::AlbumKeywords() const {
    return AsSpelt(Build(folders_.UserFolder, "Album/Keyword.dat", {}));
}

CheckedPath StorePaths::KijunLaps(TextView jyou_code) const {
    return AsSpelt(KijunLapsAsNamed(jyou_code));
}

CheckedPath StorePaths::KijunLapsAsNamed(TextView jyou_code) const {
    return Build(folders_.UserFolder, "Time/Lap{}.dat", {{jyou_code, 2}});
}

CheckedPath StorePaths::BabaHosei(TextView key) const {
    return Build(folders_.UserFolder, "TimeB/BB{}.dat", {Year(key)});
}

Text StorePaths::UserPictureKey(const Path& picture) const {
    return ToText(picture.lexically_relative(folders_.UserFolder));
}

Path StorePaths::UserPicture(TextView key) const {
    return folders_.UserFolder / ToPath(key);
}

}  // namespace sorvan
