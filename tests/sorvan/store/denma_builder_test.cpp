#include "sorvan/store/denma_builder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "common/racecard/denma_file.h"
#include "common/records/master_lines.h"
#include "common/text/text_helpers.h"
#include "sorvan/store/tokubetu_data.h"
#include "tests/support/card_store.h"

namespace sorvan {
namespace {

using namespace card_lines;
using testing::ElementsAre;

constexpr TextView kUma = "2018100001";
constexpr TextView kUnknownUma = "2018100002";

class DenmaBuilder : public testing::Test, protected CardStore {
protected:
    DenmaBuilder() { AddHorse(Horse(kUma, {{{1021, 9}, "000070300"}})); }

    static Text Key(int number) { return Format("20220508050206{:02}", number); }
    static Lines RaceData(int number, TextView head = "RA2", TextView uma_key = kUma) {
        return {With(Race(Key(number)), {{{1, 3}, head}}), Runner(Key(number), uma_key)};
    }
    Text Build(const Lines& race_data, const DenmaBuildOptions& options = {}) {
        return MakeDenmaData(Store, race_data, options).Message;
    }
    Path File() const { return Folder / "Data" / "Denma" / "2022" / "DE2022050805.dat"; }

    static Lines RaceIds(const Path& file) {
        Lines ids;
        for (const DenmaRaceEntry& entry : ReadDenmaEntries(ReadFile(file).value())) {
            if (!entry.IsFree()) ids.push_back(entry.RaceId);
        }
        return ids;
    }
    CardRunner BuildAndRead(const Lines& race_data) {
        EXPECT_EQ(Build(race_data), ""_t);
        RaceCardModel model{.RaLine = race_data[0], .Runners = {{.SeLine = race_data[1]}}};
        EXPECT_TRUE(ReadDenmaRace(ReadFile(File()).value(), model));
        return model.Runner(0);
    }
};

TEST_F(DenmaBuilder, HoldsTheEarlierRunsNewestFirstAndTheWholePrizeTotal) {
    for (int month = 1; month <= 12; ++month) {
        const Text key = Format("2021{:02}0106010101", month);
        AddRace(Race(key), {Runner(key, kUma)});
    }
    AddRace(Race(Key(1)), {Runner(Key(1), kUma)});

    const CardRunner runner = BuildAndRead(RaceData(1, "RA7"));
    EXPECT_EQ(runner.UmaHeader.KakoCount, 12);
    EXPECT_EQ(runner.UmaHeader.Size, 1904);
    EXPECT_EQ(runner.PastRun(0).Date(), "20211201"_t);
    EXPECT_EQ(runner.PastRun(11).Date(), "20210101"_t);
    EXPECT_EQ(runner.UmaHeader.Syoukin[kFlatMainPrize], 70300);
}

TEST_F(DenmaBuilder, ARaceOlderThanTheHorseRecordGetsItsOwnStatistics) {
    constexpr TextView kLater = "2018100003";
    AddHorse(Horse(kLater, {{HorseLine::kMakeDate, "20220509"}, {{1021, 9}, "000070300"}}));
    AddRace(Race("2021060106010101"), {Runner("2021060106010101", kLater, {{{335, 2}, "02"}, {{366, 8}, "00002000"}})});
    const DenmaUmaRecord header = BuildAndRead(RaceData(1, "RA7", kLater)).UmaHeader;
    EXPECT_EQ(header.Syoukin[kFlatMainPrize], 2000);
    EXPECT_EQ(header.Chakukaisu[kPlacingsAll], (Placings{0, 1, 0, 0, 0, 0}));

    // A race on the day the horse record was made takes the record's figures.
    constexpr TextView kSameDay = "2018100004";
    AddHorse(Horse(kSameDay, {{HorseLine::kMakeDate, "20220508"}, {{1021, 9}, "000070300"}}));
    AddRace(Race("2021060106010102"),
            {Runner("2021060106010102", kSameDay, {{{335, 2}, "02"}, {{366, 8}, "00002000"}})});
    EXPECT_EQ(BuildAndRead(RaceData(2, "RA7", kSameDay)).UmaHeader.Syoukin[kFlatMainPrize], 70300);
}

// A win in a race of no class counts as a local horse's unless its trainer is one of the east's or the west's: the
// trainer's record in the store says which.
TEST_F(DenmaBuilder, ARaceOlderThanTheHorseRecordCountsAWinOfNoClassByItsTrainersRecord) {
    const Path trainers = *Store.Paths().Choukyoushi("01000");
    const struct {
        const char* Tozai;  // none for a trainer without a record
        int Earned;
    } cases[] = {{"1", 50000}, {"2", 50000}, {"3", 40000}, {nullptr, 40000}};
    for (int number = 1; const auto& c : cases) {
        SCOPED_TRACE(c.Tozai ? c.Tozai : "none");
        Text trainer = PadSpace(Pad::Right, ChoukyoushiLine::kLength, "CH120090101" + "01000"_t);
        if (c.Tozai) trainer.Overwrite(ChoukyoushiLine::kTozaiCode.Position, Text::FromUtf8(c.Tozai));
        SaveLines(trainers, {"01000*", "01000*", "01000*", "01000*", c.Tozai ? trainer : Text()}, SaveMode::Deferred);
        const Text uma_key = Format("20181000{:02}", 10 + number);
        const Text run = Format("2021060106010{:03}", number);
        AddHorse(Horse(uma_key, {{HorseLine::kMakeDate, "20220509"}}));
        AddRace(Race(run, {{RaceLine::kJyokenCode, "000"}}), {Runner(run, uma_key,
                                                                     {{RunnerLine::kKakuteiJyuni, "01"},
                                                                      {RunnerLine::kHonsyoukin, "00070300"},
                                                                      {RunnerLine::kChokyosiCode, "01000"},
                                                                      {RunnerLine::kBarei, "04"}})});
        EXPECT_EQ(BuildAndRead(RaceData(number, "RA7", uma_key)).UmaHeader.Syoukin[kFlatEarnings], c.Earned);
        ++number;
    }
}

TEST_F(DenmaBuilder, RefusesRacesWithTooLittleData) {
    const Text crowded = With(RaceData(1)[0], {{RaceLine::kTorokuTousu, "51"}});
    const Text astray = With(RaceData(1)[0], {{RaceLine::kYear, "../."}});
    EXPECT_EQ(Build({}), "レースデータが見つかりません。"_t);
    EXPECT_EQ(Build(RaceData(1, "RAA")), "このレースの出馬表は、表示することができません。"_t);
    EXPECT_EQ(Build({astray, RaceData(1)[1]}), "このレースの出馬表は、表示することができません。"_t);
    EXPECT_EQ(Build(RaceData(1), {.SetupDate = "20220515"}),
              "初期セットアップを行った週以前の出走馬は、データ不足のため表示できません。"_t);
    EXPECT_EQ(Build({crowded}), "登録頭数が、51頭以上のレースは表示できません。"_t);
    EXPECT_EQ(Build({With(RaceData(1)[0], {{RaceLine::kTorokuTousu, "50"}})}), "レースデータが不足しています。"_t);
    EXPECT_EQ(Build({RaceData(1)[0]}), "レースデータが不足しています。"_t);
    EXPECT_EQ(Build(RaceData(1, "RA2", kUnknownUma)), "競走馬データが不足しています。"_t);
    EXPECT_FALSE(FileExists(File()));

    EXPECT_EQ(Build(RaceData(1), {.SetupDate = "20220514"}), ""_t);
    // A shared store holds the weeks before its set-up as well.
    State.Roots.Kyouyou = true;
    EXPECT_EQ(Build(RaceData(2), {.SetupDate = "20220515"}), ""_t);
    State.Roots.Kyouyou = false;
    SaveLines(*Store.Paths().LateResults("2022"), {"20220507*20220508*"});
    EXPECT_EQ(Build(RaceData(1)), "データが不足してるため、このレースの出馬表は表示できません。"_t);
}

TEST_F(DenmaBuilder, ARaceIsBuiltOnce) {
    int runners_built = 0;
    const DenmaBuildOptions options{.FetchHorseLines = true, .Progress = [&](int, int) { ++runners_built; }};
    for (const int number : {5, 1, 5}) {
        EXPECT_EQ(MakeDenmaData(Store, RaceData(number), options).HorseLines.size(), 1u);
    }
    EXPECT_EQ(runners_built, 2);
    EXPECT_THAT(RaceIds(File()), ElementsAre("020605"_t, "020601"_t));
}

TEST_F(DenmaBuilder, ARaceIsBuiltAgainOnceItsFieldHasChanged) {
    constexpr TextView kOther = "2018100003";
    AddHorse(Horse(kOther));
    const auto field = [](std::initializer_list<TextView> horses) {
        Lines lines{With(RaceData(1)[0], {{RaceLine::kTorokuTousu, Format("{:02}", horses.size())}})};
        for (const TextView horse : horses) lines.push_back(Runner(Key(1), horse));
        return lines;
    };
    // Built, a horse added, the first withdrawn, and the second withdrawn as the first came back.
    for (const Lines& race_data : {field({kUma}), field({kUma, kOther}), field({kOther}), field({kUma})}) {
        ASSERT_EQ(Build(race_data), ""_t);
        RaceCardModel model{.RaLine = race_data[0]};
        for (const Text& line : std::span(race_data).subspan(1)) model.Runners.push_back({.SeLine = line});
        EXPECT_TRUE(ReadDenmaRace(ReadFile(File()).value(), model)) << race_data.size();
        EXPECT_EQ(ReadFile(File())->size(), 192 + 464 * model.Runners.size());
    }
}

// A run added or corrected after the card was built, as when a registered horse runs in between, shows once the day's
// file is deleted, as the schedule's delete command does: the race is built again when it is next opened.
TEST_F(DenmaBuilder, ARacesPastRunsStayAsFirstBuiltUntilItsDaysFileIsDeleted) {
    for (const TextView run : {"2022040106010101"_t, "2022042406010101"_t}) AddRace(Race(run), {Runner(run, kUma)});
    EXPECT_EQ(BuildAndRead(RaceData(1)).UmaHeader.KakoCount, 2);
    constexpr TextView kLater = "2022050106010101";
    AddRace(Race(kLater), {Runner(kLater, kUma)});
    EXPECT_EQ(BuildAndRead(RaceData(1)).PastRun(0).Date(), "20220424"_t);
    RemoveFile(File());
    EXPECT_EQ(BuildAndRead(RaceData(1)).PastRun(0).Date(), "20220501"_t);
}

TEST_F(DenmaBuilder, AFullFileIsReplacedWhenItIsOutdatedAndOtherwiseRefusesTheRace) {
    for (int number = 1; number <= 12; ++number) ASSERT_EQ(Build(RaceData(number, "RA1", kUnknownUma)), ""_t);
    EXPECT_EQ(Build(RaceData(3)), ""_t);
    EXPECT_THAT(RaceIds(File()), ElementsAre("020603"_t));

    for (int number = 1; number <= 12; ++number) ASSERT_EQ(Build(RaceData(number)), ""_t);
    EXPECT_EQ(Build(RaceData(13)), "出馬表データの作成に失敗しました。"_t);
    EXPECT_FALSE(FileExists(File()));
}

TEST_F(DenmaBuilder, RegistrationsWithAnUnknownHorseAreBuiltAgain) {
    const Path file = Folder / "Data" / "Tokubetu" / "2022050805.dat";
    // The second race has one horse that the store knows and one that it doesn't.
    Lines partly_known = RaceData(10, "TK1", kUnknownUma);
    partly_known[0] = With(partly_known[0], {{RaceLine::kTorokuTousu, "02"}});
    partly_known.insert(partly_known.begin() + 1, Runner(Key(10), kUma));
    for (const Lines& race : {RaceData(9, "TK1"), partly_known}) ASSERT_EQ(Build(race), ""_t);
    EXPECT_EQ(RaceIds(file).size(), 2u);
    ASSERT_EQ(Build(RaceData(9, "TK1")), ""_t);
    EXPECT_THAT(RaceIds(file), ElementsAre("020609"_t));
}

TEST_F(DenmaBuilder, ACutFileIsReportedAndDeleted) {
    for (const auto& [size, entry] : {std::pair(40u, 2), std::pair(500u, 0)}) {
        ASSERT_EQ(Build(RaceData(1)), ""_t);
        SaveFile(File(), ReadFile(File())->substr(0, size));
        EXPECT_EQ(Build(RaceData(2)),
                  Format("データエラーが発生しました。\n以下のファイル({})が破損している可能性があります。\n\n{}",
                         entry, ToText(File())));
        EXPECT_FALSE(FileExists(File()));
    }
}

Text Registrations(TextView head, TextView race_key, int count) {
    Text line = head + "20220501" + race_key + Text(588, 'n') + "13A041000000005005005" + "180012B 00000000";
    line += Format("{:03}", count);
    for (int number = 1; number <= count; ++number) {
        line += Format(
            "{0:03}20181000{0:02}{1}0521"
            "01105調教師名5700",
            number, Text(36, 'b'));
    }
    return line;
}

TEST_F(DenmaBuilder, RegistrationsBecomeARace) {
    EXPECT_EQ(MakeTokubetuData(Store, Key(11)).Message, "特別登録馬データが見つかりません。"_t);
    SaveLines(Store.Paths().Tokubetu(), {Registrations("TK1", Key(10), 1), Registrations("TK1", Key(11), 78)});
    AddRace(Race("2022040106010101"),
            {Runner("2022040106010101", kUma,
                    {{{80, 3}, "103"}, {{99, 190}, Text(190, 'o')}, {{297, 18}, "0117099999騎手名前"}})});

    const Lines lines = MakeTokubetuData(Store, Key(11)).RaceData;
    ASSERT_EQ(lines.size(), 51u);
    const auto blanks = [](int count) { return Text(count, ' '); };
    const auto zeros = [](int count) { return Text(count, '0'); };
    const Text corner = "00" + blanks(70);
    EXPECT_EQ(lines[0], "TK120220501" + Key(11) + Text(588, 'n') + " 13A041000000005005005" + blanks(60) +
                            "180000001200B   " + zeros(168) + "50" + zeros(98) + corner + corner + corner + corner +
                            "0");
    const Text start = "SE120220501" + Key(11) + "000";
    const Text rest = blanks(8) + "00" + blanks(7) + zeros(11) + blanks(9) + zeros(52) + blanks(36) + zeros(10) +
                      blanks(36) + zeros(10) + blanks(36) + zeros(22);
    EXPECT_EQ(lines[1], start + kUma + Text(36, 'b') + "05210304101105調教師名"_t + Text(190, 'o') +
                            "570000000117000000騎手名前"_t + rest);
    EXPECT_EQ(lines[2], start + kUnknownUma + Text(36, 'b') + "05200004101105調教師名000000"_t + blanks(184) + "570" +
                            zeros(15) + blanks(8) + rest);
}

TEST_F(DenmaBuilder, RegistrationsAreKeptUntilTheHandicapsAreOutOrTheHorsesChange) {
    const auto count_after = [this](TextView head, int count) {
        SaveLines(Store.Paths().Tokubetu(), {Registrations(head, Key(11), count)});
        return MakeTokubetuData(Store, Key(11)).RaceData.size() - 1;
    };
    const Path kept = *Store.Paths().TokubetuRace(Key(11));
    const auto change_kept = [&kept](int line, FieldSpan field, TextView value) {
        Lines lines = ReadLines(kept);
        lines.at(static_cast<std::size_t>(line)) = With(lines.at(static_cast<std::size_t>(line)), {{field, value}});
        SaveLines(kept, lines);
    };
    const auto kept_jockey = [this] {
        const Lines lines = MakeTokubetuData(Store, Key(11)).RaceData;
        return Text(RunnerLine(lines.at(1)).KisyuCode());
    };

    EXPECT_EQ(count_after("TK1", 3), 3u);
    change_kept(1, RunnerLine::kKisyuCode, "09999");
    EXPECT_EQ(kept_jockey(), "09999"_t) << "the kept lines serve";
    change_kept(2, RunnerLine::kUmaKey, "2018100099");
    EXPECT_EQ(kept_jockey(), "00000"_t) << "another horse stands in the kept lines";
    EXPECT_EQ(count_after("TK1", 4), 4u);
    EXPECT_EQ(count_after("TK1", 2), 2u);
    EXPECT_EQ(count_after("TK2", 5), 5u);

    SaveFile(kept, ReadFile(kept)->substr(0, 2000));
    EXPECT_EQ(count_after("TK1", 6), 6u) << "lines that were cut off don't serve";
}

// A program that shares the store, as Brantic does, changes the registrations while the store holds the file as it
// read it before, and keeps the race's lines itself or has none: the race is made from the registrations as they
// stand, and the lines that the other program kept for them stay.
TEST_F(DenmaBuilder, ARaceIsMadeFromTheRegistrationsThatAnotherProgramChangedMeanwhile) {
    const Path registrations = Store.Paths().Tokubetu();
    const Path kept = *Store.Paths().TokubetuRace(Key(11));
    SaveLines(registrations, {Registrations("TK1", Key(11), 3)});
    Lines theirs = MakeTokubetuData(Store, Key(11)).RaceData;
    theirs.at(1) = With(theirs.at(1), {{RunnerLine::kKisyuCode, "09999"}});
    for (const bool they_kept_lines : {false, true}) {
        SaveLines(registrations, {Registrations("TK1", Key(11), 2)});
        ASSERT_EQ(MakeTokubetuData(Store, Key(11)).RaceData.size(), 3u);

        std::ofstream(registrations, std::ios::binary) << JoinLines({Registrations("TK1", Key(11), 3)});
        if (they_kept_lines) {
            std::ofstream(kept, std::ios::binary) << JoinLines(theirs);
        } else {
            std::filesystem::remove(kept);
        }
        const Lines lines = MakeTokubetuData(Store, Key(11)).RaceData;
        ASSERT_EQ(lines.size(), 4u) << they_kept_lines;
        EXPECT_EQ(ReadLines(kept), lines);
        EXPECT_EQ(Text(RunnerLine(lines[1]).KisyuCode()), they_kept_lines ? "09999"_t : "00000"_t);
    }
}

}  // namespace
}  // namespace sorvan
