#include "sorvan/betting/logic/brantic_book.h"

#include <gmock/gmock.h>

#include <array>

#include "sorvan/betting/logic/book_files.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

constexpr TextView kRace = "2025112905050711";
// The payout of a bet whose race has no result yet.
constexpr std::string_view kNoPayout = "       ";

// An entry of the imported book: its stake and bet type, its numbers, its payout (blank before the result) and its
// odds.
std::optional<BakenRecord> Read(std::string_view stake_and_type, std::string_view numbers, std::string_view payout,
                                std::string_view odds) {
    const std::string entry =
        std::string(stake_and_type) + std::string(numbers) + std::string(payout) + std::string(odds);
    return ReadBranticEntry(kRace, TextView::FromBytes(entry));
}

TEST(ReadBranticEntry, TakesStakeNumbersPayoutAndOdds) {
    const auto quinella = Read("00010003", "0507", kNoPayout, "0123");
    ASSERT_TRUE(quinella);
    EXPECT_EQ(quinella->BetType, 3);
    EXPECT_EQ(quinella->Units, 10);
    EXPECT_EQ(quinella->AxisNumber(0), 5);
    EXPECT_EQ(quinella->AxisNumber(1), 7);
    EXPECT_EQ(quinella->Axis[2], kNoAxis);
    EXPECT_EQ(quinella->Odds, 123);
    EXPECT_EQ(quinella->Hits, 0);
    EXPECT_EQ(quinella->Settled, 0);
    EXPECT_EQ(quinella->Points, 1);

    const auto trifecta = Read("00002007", "A3F ", "0045600", "4560");
    ASSERT_TRUE(trifecta);
    EXPECT_EQ(trifecta->AxisNumber(0), 10);
    EXPECT_EQ(trifecta->AxisNumber(1), 3);
    EXPECT_EQ(trifecta->AxisNumber(2), 15);
    EXPECT_EQ(trifecta->Payout, 45600);
    EXPECT_EQ(trifecta->Hits, 1);
    EXPECT_EQ(trifecta->Settled, 1);

    // I is 18; a bet of no stake is settled, with or without a payout.
    const auto trio = Read("00000006", "1HI ", kNoPayout, "0010");
    ASSERT_TRUE(trio);
    EXPECT_EQ(trio->AxisNumber(1), 17);
    EXPECT_EQ(trio->AxisNumber(2), 18);
    EXPECT_EQ(trio->Settled, 1);

    // Entries that the import refuses.
    const std::array<std::string_view, 4> refused[] = {
        {"00001008", "0102", kNoPayout, "0010"},
        {"00001007", "1J3 ", kNoPayout, "0010"},
        {"00001003", "05xx", kNoPayout, "0010"},
        {"00001002", "0109", kNoPayout, "0010"},
    };
    for (const auto& [stake_and_type, numbers, payout, odds] : refused) {
        EXPECT_FALSE(Read(stake_and_type, numbers, payout, odds)) << stake_and_type << numbers;
    }
}

// A line of the imported book holding one race's one bet before its result: the race, the bet's stake and bet type,
// its numbers and its odds.
Text UnpaidBet(std::string_view race, std::string_view stake_and_type, std::string_view numbers,
               std::string_view odds) {
    return Text(TextView::FromBytes(std::string(race) + std::string(stake_and_type) + std::string(numbers) +
                                    std::string(kNoPayout) + std::string(odds)));
}

std::vector<BakenRecord> Tickets(const Path& file) {
    const std::string bytes = ReadFile(file).value_or(std::string());
    std::vector<BakenRecord> tickets;
    for (std::size_t at = 0; at + BakenRecord::kSize <= bytes.size(); at += BakenRecord::kSize)
        tickets.push_back(*DecodeBaken(std::string_view(bytes).substr(at, BakenRecord::kSize)));
    return tickets;
}

class BranticBook : public testing::Test {
protected:
    void Write(const char* name, Lines lines) { SaveLines(Brantic.Root() / "Data" / "User" / name, lines); }
    TempFolder Brantic;
    TempFolder User;
};

TEST_F(BranticBook, FilesEachMonthUnderItsOwnYearAndOverwritesABetImportedAgain) {
    Write("Blst2025.dat", {UnpaidBet("2025031605030811", "00005000", "07  ", "0034"),
                           "2025011205010101"
                           "00001003"
                           "0507"
                           "0001230"
                           "0123"
                           "00002001"
                           "03  "
                           "       "
                           "00",
                           UnpaidBet("2026010505010101", "00003000", "01  ", "0020"),
                           UnpaidBet("2025131205010101", "00001000", "01  ", "0020"), "2025011205"});
    Write("Blst25.dat", {UnpaidBet("2025011205010101", "00009000", "01  ", "0020")});
    BranticBookImport result = ImportBranticBook(Brantic.Root(), User.Root());
    EXPECT_FALSE(result.Failed);
    EXPECT_EQ(result.Tickets, 3);
    const BookIndex year = ReadBookIndex(BakenIndexFile(User.Root(), "2025"));
    EXPECT_EQ(year.Months[0], "12*05_01,3.");
    EXPECT_EQ(year.Months[1], "");
    EXPECT_EQ(year.Months[2], "16*05_11,0.");
    EXPECT_EQ(ReadBookIndex(BakenIndexFile(User.Root(), "2026")).Months[0], "05*05_01,0.");
    EXPECT_EQ(Tickets(BakenTicketFile(User.Root(), "202501")).front().Payout, 1230);

    Write("Blst2025.dat", {UnpaidBet("2025011205010101", "00002003", "0507", "0123")});
    result = ImportBranticBook(Brantic.Root(), User.Root());
    const auto january = Tickets(BakenTicketFile(User.Root(), "202501"));
    ASSERT_EQ(january.size(), 1U);
    EXPECT_EQ(january[0].Units, 2);
    EXPECT_EQ(january[0].Settled, 0);
    EXPECT_EQ(ReadBookIndex(BakenIndexFile(User.Root(), "2025")).Months[0], "12*05_01,3.");
}

TEST_F(BranticBook, AMonthThatCantBeReadStopsTheImportWithTheEarlierMonthsSaved) {
    SaveLines(BakenIndexFile(User.Root(), "2025"), Lines(12));
    SaveFile(BakenTicketFile(User.Root(), "202503"), std::string(50, '\0'));  // shorter than a ticket
    Write("Blst2025.dat", {UnpaidBet("2025011205010101", "00001000", "01  ", "0020"),
                           UnpaidBet("2025031605030811", "00005000", "07  ", "0034")});
    const BranticBookImport result = ImportBranticBook(Brantic.Root(), User.Root());
    EXPECT_TRUE(result.Failed);
    EXPECT_EQ(result.Tickets, 1);
    EXPECT_EQ(ReadBookIndex(BakenIndexFile(User.Root(), "2025")).Months[0], "12*05_01,0.");
    EXPECT_EQ(Tickets(BakenTicketFile(User.Root(), "202501")).size(), 1U);
}

// A month that fails to be written, were the disk to take it again at once, stops the import all the same: the
// months after it are not filed without it.
TEST_F(BranticBook, AMonthThatCantBeWrittenStopsTheImportBeforeTheMonthsAfterIt) {
    Write("Blst2025.dat", {UnpaidBet("2025011205010101", "00001000", "01  ", "0020"),
                           UnpaidBet("2025031605030811", "00005000", "07  ", "0034"),
                           UnpaidBet("2025051605030811", "00005000", "07  ", "0034")});
    BranticBookImport result;
    {
        bool failed = false;
        const FileWatch once([&](FileAccess access, const Path& file) {
            if (access != FileAccess::Write || failed || file.filename().string().find("202503") == std::string::npos)
                return;
            failed = true;
            throw FileError(file, "full");
        });
        result = ImportBranticBook(Brantic.Root(), User.Root());
    }
    EXPECT_TRUE(result.Failed);
    EXPECT_EQ(result.Tickets, 1);
    const BookIndex year = ReadBookIndex(BakenIndexFile(User.Root(), "2025"));
    EXPECT_EQ(year.Months[0], "12*05_01,0.");
    EXPECT_EQ(year.Months[2], "");
    EXPECT_EQ(year.Months[4], "");
    EXPECT_FALSE(FileExists(BakenTicketFile(User.Root(), "202505")));
}

// A book file that can't be read is a failed import, not an error that escapes the conversion.
TEST_F(BranticBook, ABookFileThatCantBeReadFailsTheImport) {
    Write("Blst2024.dat", {UnpaidBet("2024011205010101", "00001000", "01  ", "0020")});
    Write("Blst2025.dat", {UnpaidBet("2025011205010101", "00001000", "01  ", "0020")});
    BranticBookImport result;
    {
        const FileWatch unreadable([](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file.filename() == "Blst2025.dat") throw FileError(file, "I/O error");
        });
        result = ImportBranticBook(Brantic.Root(), User.Root());
    }
    EXPECT_TRUE(result.Failed);
    EXPECT_EQ(result.Tickets, 1);
    EXPECT_EQ(Tickets(BakenTicketFile(User.Root(), "202401")).size(), 1U);
    EXPECT_FALSE(FileExists(BakenTicketFile(User.Root(), "202501")));
}

}  // namespace
}  // namespace sorvan
