#include "sorvan/download/from_times.h"
#include "tests/sorvan/download/download_fixture.h"

namespace sorvan {
namespace {

using testing::Contains;
using testing::ElementsAre;

// A store file that is damaged, and a record that the download merges over it.
struct DamagedFile {
    const char* File;
    Lines Content;
    Text Record;
    Text Message;  // the first line of the error log
};

class MasterMerge : public DownloadFixture {
protected:
    // Merges each record over its damaged file: the download stops, its log begins with the message and the file is as
    // it was; `also` checks more of the case before the next one is set up afresh.
    template <typename Also>
    void ExpectEachToStop(const std::vector<DamagedFile>& cases, const Also& also) {
        for (const DamagedFile& test : cases) {
            SCOPED_TRACE(test.Message);
            SaveLines(Data(test.File), test.Content, SaveMode::Deferred);
            EXPECT_EQ(Merge({test.Record}).Outcome, DownloadOutcome::Stopped);
            EXPECT_EQ(Stored("Vek_log.txt").at(0), test.Message);
            EXPECT_EQ(Stored(test.File), test.Content);
            also(test);
            for (const Path& used : {Data(test.File), Data("Vek_log.txt"), folder_ / "feed"})
                std::filesystem::remove_all(used);
        }
    }
};

Text Horse(TextView head, TextView key, FieldValues fields = {}) {
    return With(MadeRecord(head, 1575, key,
                           {{22, "0"},
                            {47, "ハルカゼ"},
                            {199, "001 03"},
                            {205, "11110001"},
                            {777, "11110014"},
                            {822, "01001"},
                            {855, "400001"},
                            {951, "500001"}}),
                fields);
}

Text Foal(TextView head, TextView key) {
    return MadeRecord(head, 176, key, {{30, "2 01"}, {39, "400002"}, {65, "22220001"}, {169, "22220014"}});
}

Text IndexCells(const Lines& index, std::initializer_list<std::size_t> lines) {
    Text cells;
    for (const std::size_t line : lines) cells += index.at(line) + '|';
    return cells;
}

TEST_F(MasterMerge, AHorseOutranksItsFoalRecord) {
    const Text horse = MadeOn("20230101", Horse("UM1", "2021100001"));
    const Text foal = Foal("SK1", "2021100002");
    Merge({Foal("SK1", "2021100001"), foal, Horse("UM1", "2021100003"), horse, Foal("SK2", "2021100001"),
           Foal("SK0", "2021100001"), MadeOn("20200101", Horse("UM0", "2021100003")), Horse("UM0", "2021100004")},
          "DIFF");
    EXPECT_EQ(Stored("Uma/2021/UM1000.dat"), (Lines{"2021100001*2021100002*", horse, foal}));
    Lines index = Stored("Uma/2021/UM2021.idx");
    EXPECT_EQ(index.size(), 23u);
    EXPECT_EQ(IndexCells(index, {0, 2, 3, 4, 5, 18, 19, 20, 21, 22}),
              "2021100002*2021100001*|SK*00*|2*1*|01*03*|22220001*11110001*|22220014*11110014*|     *01001*|"
              "400002*400001*|      *500001*| *0*|");

    const Text retired =
        Horse("UM9", "2021100001", {{22, "1"}, {47, "アキカゼ"}, {201, "3"}, {822, "01002"}, {855, "499999"}});
    // A foal record sent again changes the sex of its foal.
    const Text colt = With(foal, {{30, "1"}});
    EXPECT_EQ(Merge({retired, horse, colt}, "DIFF").DeregisteredHorses, Lines{retired});
    EXPECT_EQ(Stored("Uma/2021/UM1000.dat"), (Lines{"2021100001*2021100002*", retired, colt}));
    index = Stored("Uma/2021/UM2021.idx");
    EXPECT_EQ(index[1], Text(36, ' ') + '*' + horse.Field(47, 36) + '*');
    EXPECT_EQ(IndexCells(index, {3, 19, 20, 22}), "1*3*|     *01002*|400002*400001*| *1*|");
}

// A download lists the first thousand horses deregistered, for the user to look through; a set-up lists none.
TEST_F(MasterMerge, AThousandDeregisteredHorsesAreListed) {
    Lines horses{Horse("UM1", "2021100000")};
    for (int horse = 1; horse <= 1001; ++horse) horses.push_back(Horse("UM9", Format("20211{:05}", horse)));
    const Lines listed = Merge(horses, "DIFF").DeregisteredHorses;
    ASSERT_EQ(listed.size(), 1000u);
    EXPECT_EQ(listed.front(), horses[1]);
    EXPECT_EQ(listed.back(), horses[1000]);

    Lines from_times = Stored("ZebFdate.dat");
    from_times.at(3) = kNeverFetched;
    SaveLines(Data("ZebFdate.dat"), from_times, SaveMode::Deferred);
    Publish("RACE", {Horse("UM9", "2021200001")});
    EXPECT_THAT(Download({.IsSetup = true}).DeregisteredHorses, testing::IsEmpty());
    EXPECT_TRUE(FileExists(Data("Uma/2021/UM2000.dat")));
}

TEST_F(MasterMerge, ACorrectedPedigreeIsIndexedWhileTheFirstNameStays) {
    const Text horse = Horse("UM1", "2021100001", {{249, "33330001"}});
    const Text corrected = MadeOn("20240605", With(horse, {{47, "アキカゼ"}, {249, "33330002"}, {293, "44440001"}}));
    Merge({horse, Foal("SK1", "2021100002")}, "DIFF");
    Merge({corrected, MadeOn("20240605", With(Foal("SK1", "2021100002"), {{73, "55550001"}}))}, "DIFF");

    const Lines index = Stored("Uma/2021/UM2021.idx");
    EXPECT_EQ(IndexCells(index, {1, 6, 7}),
              horse.Field(47, 36) + "*" + Text(36, ' ') + "*|33330002*55550001*|44440001*        *|");
    EXPECT_EQ(Stored("Uma/2021/UM1000.dat")[1], corrected);
}

TEST_F(MasterMerge, MastersKeepTheirFirstIndexCellsExceptTheAffiliation) {
    const Text jockey = MadeRecord("KS1", 4171, "01202", {{42, "山田"}, {110, "YAMADA"}, {231, "1"}});
    const Text moved = With(jockey, {{3, "0"}, {42, "川田"}, {231, "2"}});
    const Text trainer = MadeRecord("CH1", 3860, "01302", {{42, "海野"}, {76, "UMINO"}, {195, "2"}});
    const Text trainer_moved = With(trainer, {{42, "河野"}, {195, "1"}});
    const Text breeder = MadeRecord("BR1", 535, "812345", {{88, "北牧場"}, {228, "North Farm"}});
    const Text owner = MadeRecord("BN1", 475, "213456", {{82, "南"}, {146, "MINAMI"}, {196, "South"}});
    const Text owner_abroad = MadeRecord("BN1", 475, "213457", {{82, "東"}, {196, "East"}});
    const Text mare =
        MadeRecord("HN1", 243, "12341256", {{28, "2010100001 母"}, {199, "2"}, {228, "1111000122220002"}});
    Merge({jockey, moved, MadeOn("20240101", jockey), MadeRecord("KS0", 4171, "01203"), trainer, trainer_moved, breeder,
           owner, owner_abroad, mare},
          "DIFF");

    const auto cell = [](const Text& record, int position, int length) { return record.Field(position, length) + '*'; };
    EXPECT_EQ(Stored("Kishu/KS2.dat"), (Lines{"01202*", cell(jockey, 42, 34), cell(jockey, 110, 30), "2*", moved}));
    EXPECT_EQ(Stored("Etc/CH3.dat"),
              (Lines{"01302*", cell(trainer, 42, 34), cell(trainer, 76, 30), "1*", trainer_moved}));
    EXPECT_EQ(Stored("Etc/BR8.dat"), (Lines{"812345*", cell(breeder, 88, 70), cell(breeder, 228, 70), breeder}));
    EXPECT_EQ(Stored("Etc/BN1.dat"), (Lines{"213456*213457*", cell(owner, 82, 64) + cell(owner_abroad, 82, 64),
                                            cell(owner, 146, 50) + cell(owner_abroad, 196, 50), owner, owner_abroad}));
    EXPECT_EQ(Stored("Kettou/HN12.dat"), (Lines{"12341256*", "2010100001*", cell(mare, 39, 36), cell(mare, 75, 40),
                                                "2*", "11110001*", "22220002*", mare}));
}

TEST_F(MasterMerge, EachMasterGoesToTheFileThatItsCodeNames) {
    const std::pair<Text, const char*> masters[] = {
        {MadeRecord("KS1", 4171, "01202"), "Kishu/KS2.dat"},
        {MadeRecord("KS1", 4171, "01303"), "Kishu/KS3.dat"},
        {MadeRecord("CH1", 3860, "01302"), "Etc/CH3.dat"},
        {MadeRecord("CH1", 3860, "01202"), "Etc/CH2.dat"},
        {MadeRecord("BR1", 535, "812345"), "Etc/BR8.dat"},
        {MadeRecord("BR1", 535, "712345"), "Etc/BR7.dat"},
        {MadeRecord("BN1", 475, "213456"), "Etc/BN1.dat"},
        {MadeRecord("BN1", 475, "223456"), "Etc/BN2.dat"},
        {MadeRecord("HN1", 243, "12341256"), "Kettou/HN12.dat"},
        {MadeRecord("HN1", 243, "12343456"), "Kettou/HN34.dat"},
    };
    // Each kind's records take turns between its files, and come back to the first.
    Lines records;
    for (const auto& [record, file] : masters) records.push_back(record);
    records.push_back(MadeRecord("KS1", 4171, "01212"));
    Merge(records, "DIFF");
    for (const auto& [record, file] : masters) {
        const Lines stored = Stored(file);
        ASSERT_FALSE(stored.empty()) << file;
        EXPECT_THAT(stored, Contains(record)) << file;
    }
    EXPECT_EQ(Stored("Kishu/KS2.dat").front(), "01202*01212*");
}

TEST_F(MasterMerge, GallopsAreIndexedByBirthYear) {
    const auto gallop = [](TextView head, TextView key) { return MadeRecord(head, 58, "0202406" + key); };
    const Text first = gallop("HC1", "0406302021100001");
    const Text older_horse = gallop("HC1", "0406312020100001");
    const Text deleted = With(first, {{3, "0"}});
    Merge({first, older_horse, first, gallop("HC1", "0506302021100002"), gallop("HC0", "0507002021100003"), deleted,
           MadeOn("20240101", older_horse)},
          "SLOP");
    EXPECT_EQ(Stored("Choukyou/2024/HC240604.dat"), (Lines{"06302021100001*06312020100001*", deleted, older_horse}));
    EXPECT_EQ(Stored("Choukyou/2024/HC202406.idx"), (Lines{"0406302021100001*0506302021100002*", "0406312020100001*"}));
}

TEST_F(MasterMerge, PlainListsFollowTheirOwnRules) {
    const Text record = MadeRecord("RC1", 499, "1" + RaceKeyOf(1), {{110, "2022100001"}});
    const Text faster = With(record, {{103, "1320"}});
    const Text older_holder = With(record, {{110, "2021"}});
    const Text g1 = With(record, {{12, "2"}});
    const auto day = [](TextView key) { return MadeRecord("YS1", 380, key); };
    const Text replanned = MadeOn("20230101", day("20240602050302"));
    const Text entries = MadeRecord("TK1", 21655, RaceKeyOf(11, "2024061005"), {{653, "001"}});
    const Text newer_entries = MadeOn("20240604", entries);
    const Text odds = MadeOn("20240101", MadeRecord("O15", 960, RaceKeyOf(1)));
    Merge({record, faster, record, older_holder, g1, With(record, {{3, "0"}}), day("20240608050303"),
           day("20240602080404"), day("20240602050302"), day("20240601050301"), replanned,
           With(day("20240615050304"), {{3, "0"}}), entries, newer_entries, With(newer_entries, {{653, "002"}}),
           MadeRecord("TK1", 21655, RaceKeyOf(11, "2024060905")), MadeRecord("O14", 960, RaceKeyOf(1)), odds,
           With(odds, {{3, "0"}})});

    EXPECT_THAT(Stored("Record/RC05a.dat"), ElementsAre(record, faster));
    EXPECT_THAT(Stored("Record/RC05b.dat"), ElementsAre(older_holder));
    EXPECT_THAT(Stored("Record/RC05c.dat"), ElementsAre(g1));
    EXPECT_THAT(Stored("YS/YS2024.dat"),
                ElementsAre(day("20240601050301"), day("20240602080404"), replanned, day("20240608050303")));
    EXPECT_THAT(Stored("Tokubetu/Tokubetu.dat"), ElementsAre(newer_entries.Left(655)));
    EXPECT_THAT(Stored("Odds/2024/20240602.O1"), ElementsAre(odds));
}

TEST_F(MasterMerge, UnsafeAndLaterEditionRecordsAreLoggedAndSkipped) {
    SaveLines(Data("Vek_log.txt"), {"earlier"});
    const DownloadResult result =
        Merge({MadeRace("RA7", "../../..05030201"), MadeRunner("SE7", RaceKeyOf(1), 1, "../.100001"),
               "RA72024060320240602", MadeRecord("UM1", 1607, "2021100001"), MadeRecord("SK1", 206, "2021100001"),
               MadeRecord("HN1", 249, "1234125678"), MadeRecord("BR1", 543, "81234567"), MadeRecord("ZZ1", 40, ""),
               MadeRecord("HC1", 58, "02024060406302021*00001"), MadeRace("RA7", RaceKeyOf(1), {{900, "\r"}})});
    EXPECT_EQ(result.Outcome, DownloadOutcome::Complete);
    EXPECT_EQ(GetFileList(Data("")), (Lines{"Download.lock", "Nittei", "Time", "Vek_log.txt", "ZebFdate.dat"}));
    const Lines log = Stored("Vek_log.txt");
    EXPECT_EQ(log.size(), 1u + 9 * 2);
    EXPECT_THAT(log, Contains("不正なレコード:RA72024060320240602"_t));
}

TEST_F(MasterMerge, ABrokenIndexStopsTheDownloadAndIsLogged) {
    const Text key = RaceKeyOf(1);
    const Text race = MadeRace("RA7", key);
    const Text runner = MadeRunner("SE7", key, 1, "2021100001");
    const std::vector<DamagedFile> cases{
        {"Race/2024/RA060205.dat", {"001R050116   *"}, race, "レース詳細不明:2024060205030201 1/1"},
        {"Race/2024/RA060205.dat", {"001R050216   *"}, race, "レース詳細不明:2024060205030201 2/1"},
        {"Race/2024/RA060205.dat", {"001R050116   *"}, MadePayout(key, '1'), "払戻情報不明:2024060205030201 1/1"},
        {"Race/2024/RA060205.dat", {"001R050116   *2021100001*", race}, runner, "馬毎レース詳細不明:2021100001 2/2"},
        {"Race/2024/RA202405.idx", Lines(15), race, "レース詳細インデックス破損A:2024060205030201"},
        {"Race/2024/RA202405.idx", Lines(15), MadePayout(key, '1'), "レース詳細インデックス破損B:2024060205030201"},
        {"Nittei/N2024a.dat", {"060205*"}, race, "日程データ破損:2024060205030201 1/1"},
        {"Kishu/KS2024.dat", {"01102*"}, runner, "騎手インデックス破損:01102 1/1"},
        {"Kishu/CH2024.dat", {"01001*"}, runner, "調教師インデックス破損:01001 1/1"},
        {"Uma/2021/UM1000.dat", {"2021100001*"}, Horse("UM1", "2021100001"), "競走馬マスタ不明:2021100001 1/1"},
        {"Uma/2021/UM2021.idx", Lines(22), Horse("UM1", "2021100001"), "競走馬インデックス破損A:2021100001"},
        {"Kishu/KS2.dat", Lines(3), MadeRecord("KS1", 4171, "01202"), "騎手、調教師インデックス破損:KS01202"},
        {"Etc/BR8.dat", {"812345*", "", ""}, MadeRecord("BR1", 535, "812345"), "生産者、馬主マスタ不明:BR812345 3/3"},
        {"Kettou/HN12.dat", Lines(6), MadeRecord("HN1", 243, "12341256"), "繁殖馬インデックス破損:12341256"},
        {"Choukyou/2024/HC240604.dat",
         {"06302021100001*"},
         MadeRecord("HC1", 58, "02024060406302021100001"),
         "坂路調教不明:06302021100001 1/1"},
    };
    ExpectEachToStop(cases, [this](const DamagedFile& test) {
        EXPECT_THAT(Stored("Vek_log.txt"), Contains(ToText(Data(test.File).make_preferred())));
        EXPECT_EQ(Stored("ZebFdate.dat")[3], "20240101000000");
        ASSERT_EQ(panel_.Messages.size(), 2u);
        EXPECT_TRUE(panel_.Messages[1].StartsWith("ファイル破損"_t));
    });
}

TEST_F(MasterMerge, AYearIndexCutShortOfItsLinesTakesNoCellsOfARaceStoredBefore) {
    const Text key = RaceKeyOf(1);
    const Text race = MadeRace("RA7", key);
    const struct {
        Text Before;
        Text Record;
    } cases[] = {
        {MadePayout(key, '1'), race},                       // the payouts came first
        {race, MadeRace("RA7", key, {{698, "18001600"}})},  // the distance was changed
    };
    for (const auto& test : cases) {
        ASSERT_EQ(Merge({test.Before}).Outcome, DownloadOutcome::Complete);
        Lines index = Stored("Race/2024/RA202405.idx");
        index.pop_back();
        SaveLines(Data("Race/2024/RA202405.idx"), index, SaveMode::Deferred);
        EXPECT_EQ(Merge({test.Record}).Outcome, DownloadOutcome::Stopped);
        EXPECT_EQ(Stored("Vek_log.txt").at(0), "レース詳細インデックス破損A:2024060205030201"_t);
        EXPECT_EQ(Stored("Race/2024/RA202405.idx"), index);
        for (const Path& used : {Data("Race"), Data("Vek_log.txt"), folder_ / "feed"})
            std::filesystem::remove_all(used);
    }
}

// Lines that moved against their cells, one lost or doubled, leave a cell over another's record, which a record for the
// cell would replace.
TEST_F(MasterMerge, ARecordUnderAnotherCellStopsTheDownloadAndIsKept) {
    const Text key = RaceKeyOf(1);
    const Text race = MadeRace("RA7", key);
    const Text runner = MadeRunner("SE7", key, 1, "2021100001");
    const Text day_cells = "001R050116   *2021100001*";
    const std::vector<DamagedFile> cases{
        {"Race/2024/RA060205.dat", {day_cells, runner, race}, race, "レース詳細不明:2024060205030201 1/3"},
        {"Race/2024/RA060205.dat",
         {day_cells, runner, race},
         MadePayout(key, '1'),
         "払戻情報不明:2024060205030201 1/3"},
        {"Race/2024/RA060205.dat", {day_cells, race, race, runner}, runner, "馬毎レース詳細不明:2021100001 2/4"},
        {"Uma/2021/UM1000.dat",
         {"2021100001*", Horse("UM1", "2021100002")},
         Horse("UM1", "2021100001"),
         "競走馬マスタ不明:2021100001 1/2"},
        {"Etc/BR8.dat",
         {"812345*", "", "", MadeRecord("BR1", 535, "899999")},
         MadeRecord("BR1", 535, "812345"),
         "生産者、馬主マスタ不明:BR812345 3/4"},
        {"Choukyou/2024/HC240604.dat",
         {"06302021100001*", MadeRecord("HC1", 58, "02024060406302021100002")},
         MadeRecord("HC1", 58, "02024060406302021100001"),
         "坂路調教不明:06302021100001 1/2"},
    };
    ExpectEachToStop(cases, [](const DamagedFile&) {});
}

}  // namespace
}  // namespace sorvan
