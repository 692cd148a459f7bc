// The entry of reserved bets into IPAT's pages: which page a title names, what each step may do there, and the vote
// input that types every reservation of the list into the page's forms. The browser and the list stand behind two
// small interfaces, so that all of it runs without a screen.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "sorvan/betting/logic/bet_records.h"

namespace sorvan {

// 64 bytes of the markup from its title tag, the tag included; empty without one.
Text PageTitle(TextView markup);

enum class IpatPage {
    NotLogin,     // the run's first page isn't the login page
    InetId,       // the login page, before the INET-ID
    MemberLogin,  // the login page once more, in the member browser
    Menu,         // notices or main menu
    InquiryLogin,
    InquiryMenu,
    VoteInput,
    Total,
    Unknown,  // a page with a title that no step knows, once the INET-ID is sent
    Wait,     // no title yet: the next page load is awaited
};

struct IpatRunState {
    bool LoginCheck = false;   // the first page is still awaited
    bool InetIdSent = false;   // the login page that follows is the member login
    bool LoginLocked = false;  // set with InetIdSent: the login browser ignores its pages from then on
    bool MemberLoginDone = false;
    bool InquiryLoginDone = false;
};
IpatPage ChoosePage(TextView title, const IpatRunState& state);

// Where a page that is to be typed into stands. The login data go only to https on one of the hosts, or over plain
// http to a host that is named with "http://" in front (a stand-in on this machine).
struct PageAddress {
    Text Scheme;
    Text Host;
};
bool MayTypeInto(const PageAddress& address, const Lines& hosts);
// The hosts of a setting, separated by commas or blanks; empty ones are dropped. Without any, the start page's host.
Lines IpatHosts(TextView setting, TextView start_address);

// "東京(土)": the course list's label of the race's course and day.
Text CourseLabel(TextView race_key);
// The method as the page's list names it; empty for an axis bet without its axis.
Text MethodText(const TouhyouRecord& record);
// "単勝" ... "３連単".
Text BetTypeText(int type);

// Per column of boxes, the numbers to tick.
using VoteMasks = std::array<std::array<bool, kMaxUmaban>, kMaxLegs>;
VoteMasks MakeMasks(const TouhyouRecord& record);
bool IsComplete(const TouhyouRecord& record, const VoteMasks& masks);

// The index of the first option whose text holds `wanted`, or of the race whose number it begins with; -1 without.
int FindOption(const Lines& texts, TextView wanted);
int FindRaceOption(const Lines& texts, int race);

// The vote page as the input sees it. Every call may throw: the step then fails as a whole.
class VotePage {
public:
    virtual ~VotePage() = default;
    // A select of the input form: "JYO", "Race", "Siki", "Kumi".
    virtual Lines OptionTexts(TextView select) = 0;
    // Chooses the option and runs the list's change handler.
    virtual void Choose(TextView select, int index) = 0;
    virtual void SetAmount(TextView units) = 0;
    // The value of the element of the box form at that index; throws beyond its last element.
    virtual Text BoxValue(int index) = 0;
    virtual void Tick(int index, bool checked) = 0;
    virtual void ClickBox(int index) = 0;
    // The finish button's caption, and its press.
    virtual Text FinishValue() = 0;
    virtual void ClickFinish() = 0;
};

// The reservation list as the input sees it: its rows from 1, top to bottom.
class VoteList {
public:
    virtual ~VoteList() = default;
    virtual int RowCount() const = 0;
    // Empty when the row's record can't be read.
    virtual std::optional<TouhyouRecord> Get(int row) = 0;
    // Stores the new status, shows it, and saves the list: an entered bet must never come back as reserved.
    virtual void Put(int row, const TouhyouRecord& record) = 0;
    // Shows the status in a row whose record couldn't be read.
    virtual void MarkFailed(int row) = 0;
    // Before each reservation: lets the window live, and answers whether the user has aborted.
    virtual bool Aborted(int row, bool reserved) = 0;
    // Whether the user has aborted, or the run has been closed, since; asked once more before the finish button.
    virtual bool Stopped() const = 0;
    // After each reservation.
    virtual void Wait() = 0;
};

enum class VoteEnd {
    Finished,        // the finish button is pressed: the total page follows
    Aborted,         // by the user, between two reservations
    NothingEntered,  // "投票可能なレースがありません。"
    NoFinish,        // the finish button isn't the one expected
};

struct VoteResult {
    VoteEnd End = VoteEnd::NothingEntered;
    std::vector<int> EnteredRows;  // status 投票 in this step, in list order
};

// The step number for the failure file: the last one reached.
class VoteInput {
public:
    VoteInput(VotePage& page, VoteList& list, TextView today) : page_(page), list_(list), today_(today) {}

    // Throws what the page throws; StepNumber() then tells where.
    VoteResult Run();
    int StepNumber() const { return step_; }
    // Rows entered so far, also when Run has thrown.
    const std::vector<int>& Entered() const { return entered_; }

private:
    std::uint8_t Enter(const TouhyouRecord& record);
    // Chooses the course, the race and the type where they differ from the last bet's, as each choice resets the
    // lists after it. The status the bet ends with where one can't be chosen, or nothing to go on.
    std::optional<std::uint8_t> ChooseRace(const TouhyouRecord& record, TextView date);
    bool Pick(TextView select, TextView wanted);

    VotePage& page_;
    VoteList& list_;
    Text today_;
    int step_ = 0;
    std::vector<int> entered_;
    Text last_course_, last_race_, last_type_, last_amount_;
};

inline constexpr int kMostEnteredBets = 50;

}  // namespace sorvan
