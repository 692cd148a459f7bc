#include "sorvan/betting/logic/ipat_steps.h"

#include <algorithm>
#include <stdexcept>

#include "common/records/keys.h"
#include "common/text/code_names.h"
#include "sorvan/betting/logic/reservation_list.h"

namespace sorvan {
namespace {

using enum TouhyouStatus;

constexpr int kTitleBytes = 64;
constexpr int kMostBoxElements = 100;

std::uint8_t Code(TouhyouStatus status) {
    return static_cast<std::uint8_t>(status);
}

int Axis(const TouhyouRecord& record, int k) {
    return static_cast<std::int8_t>(record.Axis[static_cast<std::size_t>(k)]);
}

bool Any(const std::array<bool, kMaxUmaban>& mask) {
    return std::ranges::any_of(mask, [](bool b) { return b; });
}

void Put(std::array<bool, kMaxUmaban>& mask, int number) {
    if (number >= 1 && number <= kMaxUmaban) mask[static_cast<std::size_t>(number - 1)] = true;
}

void PutLeg(std::array<bool, kMaxUmaban>& mask, const TouhyouRecord& record, int leg) {
    for (int n = 1; n <= kMaxUmaban; ++n) {
        if (record.Selection[static_cast<std::size_t>(leg)][static_cast<std::size_t>(n - 1)] != 0) Put(mask, n);
    }
}

Text Lower(TextView text) {
    std::string bytes(text.Bytes());
    for (char& c : bytes) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return Text::FromBytes(bytes);
}

bool IsLoopback(TextView host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1" || host == "[::1]";
}

// The record's codes are compared as numbers, as a record from another program may hold any byte.
bool Is(const TouhyouRecord& record, BetType type) {
    return record.BetType == ToCode(type);
}

bool Is(const TouhyouRecord& record, BetMethod method) {
    return record.BetMethod == ToCode(method);
}

bool KeepsOrder(const TouhyouRecord& record) {
    return Is(record, BetType::Umatan) || Is(record, BetType::Sanrentan);
}

// The first column of boxes that the type and method fill is 1; where the numbers keep their places, each leg has
// a column of its own.
int ColumnOf(const TouhyouRecord& record, int mask) {
    return KeepsOrder(record) || !Is(record, BetMethod::Single) ? mask : 0;
}

// The columns of boxes a bet ticks: one for a type of one number and for a box, two for the types of two numbers,
// three for those of three.
int ColumnsTicked(const TouhyouRecord& record) {
    if (record.BetType <= ToCode(BetType::Fukusho) || Is(record, BetMethod::Box)) return 1;
    return record.BetType <= ToCode(BetType::Umatan) ? 2 : 3;
}

// The box form's elements that the input ticks or clicks, by their index; -1 where the page has none.
struct BoxForm {
    // By horse number, then column.
    std::array<std::array<int, kMaxLegs>, kMaxUmaban> Numbers;
    int SameFrame = -1;  // a bracket of one frame twice
    int Multi = -1;
    int Set = -1;
};

// The page gives the same-frame box as "99", or as the number 100 once its blanks are trimmed.
constexpr TextView kSameFrameValue = "99";
constexpr int kSameFrameNumber = 100;
constexpr TextView kMultiValue = "20";

// The elements up to the set button; a number's boxes in the order of its columns.
BoxForm ReadBoxForm(VotePage& page) {
    BoxForm form;
    for (auto& number : form.Numbers) number.fill(-1);
    for (int index = 0; index < kMostBoxElements; ++index) {
        const Text value = page.BoxValue(index);
        if (value == "on") continue;
        if (value == kSameFrameValue) {
            form.SameFrame = index;
        } else if (value == kMultiValue) {
            form.Multi = index;
        } else if (value == "セット"_t) {
            form.Set = index;
            break;
        } else {
            const int number = value.View().Trim().ToInt(0);
            if (number == kSameFrameNumber) {
                form.SameFrame = index;
            } else if (number >= 1 && number <= kMaxUmaban) {
                auto& found = form.Numbers[static_cast<std::size_t>(number - 1)];
                const auto free = std::ranges::find(found, -1);
                if (free != found.end()) *free = index;
            }
        }
    }
    return form;
}

// Ticks the numbers of the bet in their columns, and each box into `ticked`; false where the form lacks a box the
// bet needs.
bool TickNumbers(VotePage& page, const TouhyouRecord& record, const VoteMasks& masks, const BoxForm& form,
                 std::vector<int>& ticked) {
    const auto tick = [&](int index) {
        page.Tick(index, true);
        ticked.push_back(index);
    };
    const bool single_frames =
        Is(record, BetType::Wakuren) && Is(record, BetMethod::Single) && Axis(record, 0) == Axis(record, 1);
    if (single_frames) {
        // Without the box a frame can't pair with itself: the page would take another bet.
        if (form.SameFrame < 0) return false;
        tick(form.SameFrame);
    }
    for (int k = 0; k < ColumnsTicked(record); ++k) {
        const auto& mask = masks[static_cast<std::size_t>(k)];
        if (!Any(mask)) break;
        const int column = ColumnOf(record, k);
        for (int n = 1; n <= kMaxUmaban; ++n) {
            if (!mask[static_cast<std::size_t>(n - 1)]) continue;
            const int box = form.Numbers[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(column)];
            if (box < 0) return false;
            tick(box);
        }
    }
    return true;
}

}  // namespace

Text PageTitle(TextView markup) {
    for (TextView tag : {TextView("<TITLE>"), TextView("<title>"), TextView("<Title>")}) {
        const int at = markup.Find(tag);
        if (at > 0) return Text(markup.Field(at, kTitleBytes));
    }
    return {};
}

IpatPage ChoosePage(TextView title, const IpatRunState& state) {
    const bool login = title.Contains("IPAT投票　ログイン"_t);
    if (state.LoginCheck && !login) return IpatPage::NotLogin;
    if (!state.InetIdSent && login) return IpatPage::InetId;
    // A second login page answers a rejected login: typing the same data again would lock the account.
    if (login) return state.MemberLoginDone ? IpatPage::Unknown : IpatPage::MemberLogin;
    if (title.Contains("IPATお知らせ"_t) || title.Contains("IPAT投票メインメニュー"_t)) return IpatPage::Menu;
    if (title.Contains("IPAT照会ログイン"_t))
        return state.InquiryLoginDone ? IpatPage::Unknown : IpatPage::InquiryLogin;
    if (title.Contains("IPAT照会メニュー"_t)) return IpatPage::InquiryMenu;
    if (title.Contains("IPAT投票入力"_t)) return IpatPage::VoteInput;
    if (title.Contains("IPAT合計金額入力"_t)) return IpatPage::Total;
    if (state.LoginLocked && !title.IsEmpty()) return IpatPage::Unknown;
    return IpatPage::Wait;
}

bool MayTypeInto(const PageAddress& address, const Lines& hosts) {
    const Text host = Lower(address.Host);
    if (host.IsEmpty()) return false;
    const Text scheme = Lower(address.Scheme);
    for (const Text& allowed : hosts) {
        const Text entry = Lower(allowed);
        if (scheme == "https" && entry == host) return true;
        if (scheme == "http" && IsLoopback(host) && entry == "http://" + host) return true;
    }
    return false;
}

Lines IpatHosts(TextView setting, TextView start_address) {
    Lines hosts;
    Text current;
    const auto flush = [&] {
        if (!current.IsEmpty()) hosts.push_back(std::move(current));
        current.Clear();
    };
    for (const char c : setting.Bytes()) {
        if (c == ',' || c == ' ' || c == '\t') {
            flush();
        } else {
            current += c;
        }
    }
    flush();
    if (!hosts.empty()) return hosts;
    const int scheme_end = start_address.Find("://");
    if (scheme_end == 0) return hosts;
    TextView rest = start_address.From(scheme_end + 3);
    int end = rest.Length() + 1;
    for (const TextView stop : {TextView("/"), TextView(":"), TextView("?"), TextView("#")}) {
        if (const int at = rest.Find(stop); at > 0) end = std::min(end, at);
    }
    if (end > 1) hosts.emplace_back(rest.Left(end - 1));
    return hosts;
}

Text CourseLabel(TextView race_key) {
    const std::optional<int> weekday = RaceWeekday(race_key.Left(8));
    if (!weekday) throw std::invalid_argument("the race date is no date");
    return Text(GetJyouName(race_key.Field(9, 2))) + "(" + WeekdayName(*weekday) + ")";
}

Text BetTypeText(int type) {
    const std::optional<BetType> known = BetTypeOf(type);
    return known ? Text(LongLabel(*known)) : Text();
}

Text MethodText(const TouhyouRecord& record) {
    switch (record.BetMethod) {
        case ToCode(BetMethod::Single): return "通常"_t;
        case ToCode(BetMethod::Box): return "ボックス"_t;
        case ToCode(BetMethod::Formation): return "フォーメーション"_t;
        case ToCode(BetMethod::OneAxis):
            if (Is(record, BetType::Sanrenpuku)) return "軸１頭ながし"_t;
            if (!KeepsOrder(record)) return "ながし"_t;
            for (int k = 0; k < kMaxLegs; ++k) {
                if (Axis(record, k) > 0) return Text::FromUtf8(std::array{"１着ながし", "２着ながし", "３着ながし"}[k]);
            }
            return {};
        case ToCode(BetMethod::TwoAxis):
            if (Is(record, BetType::Sanrenpuku)) return "軸２頭ながし"_t;
            for (int k = 0; k < kMaxLegs; ++k) {
                if (Axis(record, k) <= 0)
                    return Text::FromUtf8(std::array{"２，３着ながし", "１，３着ながし", "１，２着ながし"}[k]);
            }
            return {};
        default: return {};
    }
}

VoteMasks MakeMasks(const TouhyouRecord& record) {
    VoteMasks masks{};
    const int a0 = Axis(record, 0), a1 = Axis(record, 1), a2 = Axis(record, 2);
    switch (record.BetMethod) {
        case ToCode(BetMethod::Single):
            if (KeepsOrder(record)) {
                for (int k = 0; k < kMaxLegs; ++k) Put(masks[static_cast<std::size_t>(k)], Axis(record, k));
            } else {
                for (int k = 0; k < kMaxLegs; ++k) Put(masks[0], Axis(record, k));
            }
            break;
        case ToCode(BetMethod::Box): PutLeg(masks[0], record, 0); break;
        case ToCode(BetMethod::Formation):
            for (int leg = 0; leg < kMaxLegs; ++leg) PutLeg(masks[static_cast<std::size_t>(leg)], record, leg);
            break;
        case ToCode(BetMethod::OneAxis):
            if (KeepsOrder(record)) {
                for (int k = 0; k < kMaxLegs; ++k) {
                    if (Axis(record, k) > 0) {
                        Put(masks[0], Axis(record, k));
                        break;
                    }
                }
            } else if (a0 > 0) {
                Put(masks[0], a0);
            }
            PutLeg(masks[1], record, 0);
            break;
        case ToCode(BetMethod::TwoAxis):
            if (Is(record, BetType::Sanrenpuku)) {
                if (a0 > 0) Put(masks[0], a0);
                if (a1 > 0) Put(masks[0], a1);
                PutLeg(masks[1], record, 0);
            } else if (a0 <= 0 && a1 > 0 && a2 > 0) {
                Put(masks[0], a1);
                Put(masks[1], a2);
                PutLeg(masks[2], record, 0);
            } else if (a1 <= 0 && a0 > 0 && a2 > 0) {
                Put(masks[0], a0);
                Put(masks[1], a2);
                PutLeg(masks[2], record, 1);
            } else if (a2 <= 0 && a0 > 0 && a1 > 0) {
                Put(masks[0], a0);
                Put(masks[1], a1);
                PutLeg(masks[2], record, 2);
            } else {
                PutLeg(masks[2], record, 0);
            }
            break;
        default: break;
    }
    return masks;
}

bool IsComplete(const TouhyouRecord& record, const VoteMasks& masks) {
    if (!Any(masks[0])) return false;
    // A second column is filled by the bets of two or three numbers that keep their places, or that come as a
    // formation or about an axis; never by a box.
    const bool needs_more = record.BetType >= ToCode(BetType::Wakuren) && !Is(record, BetMethod::Box) &&
                            (KeepsOrder(record) || record.BetMethod >= ToCode(BetMethod::Formation));
    if (needs_more && !Any(masks[1])) return false;
    if (needs_more && Is(record, BetType::Sanrentan) && !Is(record, BetMethod::OneAxis) && !Any(masks[2])) return false;
    return true;
}

int FindOption(const Lines& texts, TextView wanted) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].Contains(wanted)) return static_cast<int>(i);
    }
    return -1;
}

int FindRaceOption(const Lines& texts, int race) {
    const Text wanted = IntToText(race);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].View().Left(2).TrimRight() == wanted) return static_cast<int>(i);
    }
    return -1;
}

bool VoteInput::Pick(TextView select, TextView wanted) {
    const int index = FindOption(page_.OptionTexts(select), wanted);
    if (index < 0) return false;
    page_.Choose(select, index);
    return true;
}

VoteResult VoteInput::Run() {
    step_ = 0;
    entered_.clear();
    last_course_.Clear();
    last_race_.Clear();
    last_type_.Clear();
    last_amount_.Clear();
    VoteResult result;
    for (int row = 1; row < list_.RowCount(); ++row) {
        step_ = 1;
        std::optional<TouhyouRecord> record = list_.Get(row);
        if (!record) {
            list_.MarkFailed(row);
            break;
        }
        const bool reserved = record->Status == Code(Yoyaku);
        if (list_.Aborted(row, reserved)) {
            result.End = VoteEnd::Aborted;
            break;
        }
        if (std::ssize(entered_) >= kMostEnteredBets) break;
        if (!reserved) continue;
        record->Status = Enter(*record);
        list_.Put(row, *record);
        if (record->Status == Code(Touhyou)) entered_.push_back(row);
        step_ = 11;
        list_.Wait();
    }
    result.EnteredRows = entered_;
    if (result.End == VoteEnd::Aborted) return result;
    if (entered_.empty()) {
        result.End = VoteEnd::NothingEntered;
        return result;
    }
    step_ = 20;
    const Text finish = page_.FinishValue();
    // An abort clicked while the last bet was being typed, or a run closed meanwhile: the finish button would hand
    // IPAT bets that the list then shows as failed, or as voted where nothing books them.
    if (list_.Stopped()) {
        result.End = VoteEnd::Aborted;
        return result;
    }
    if (!finish.Contains("入力終了"_t)) {
        result.End = VoteEnd::NoFinish;
        return result;
    }
    page_.ClickFinish();
    result.End = VoteEnd::Finished;
    return result;
}

std::uint8_t VoteInput::Enter(const TouhyouRecord& record) {
    const Text date(record.RaceKey.Left(8));
    // A race of an earlier day is closed, whatever the page offers.
    if (date < today_) return Code(Shimekiri);
    const VoteMasks masks = MakeMasks(record);
    const Text method = MethodText(record);
    if (record.Units < 1 || method.IsEmpty() || !IsComplete(record, masks)) return Code(Shippai);
    // A damaged record whose date is no date fails alone rather than ending the run.
    if (!RaceWeekday(date)) return Code(Shippai);
    if (const std::optional<std::uint8_t> ended = ChooseRace(record, date)) return *ended;

    step_ = 5;
    if (!Pick("Kumi", method)) return Code(Shippai);

    step_ = 6;
    const Text amount = IntToText(record.Units);
    if (amount != last_amount_) page_.SetAmount(amount);
    last_amount_ = amount;

    step_ = 7;
    const BoxForm form = ReadBoxForm(page_);

    // What this reservation ticked, so that a cancelled one leaves no box ticked behind it.
    std::vector<int> ticked;
    const auto cancel = [&] {
        for (const int index : ticked) page_.Tick(index, false);
        return Code(Torikeshi);
    };
    step_ = 8;
    if (!TickNumbers(page_, record, masks, form, ticked)) return cancel();

    step_ = 9;
    if (record.Multi != 0) {
        if (form.Multi < 0) return cancel();
        page_.ClickBox(form.Multi);
        ticked.push_back(form.Multi);
    }

    step_ = 10;
    if (form.Set < 0) return cancel();
    page_.ClickBox(form.Set);
    return Code(Touhyou);
}

std::optional<std::uint8_t> VoteInput::ChooseRace(const TouhyouRecord& record, TextView date) {
    const TextView key = record.RaceKey;
    const Text course = CourseLabel(key);

    step_ = 2;
    if (course != last_course_) {
        last_race_.Clear();
        last_type_.Clear();
        if (!Pick("JYO", course)) return Code(Shippai);
    }
    last_course_ = course;

    step_ = 3;
    const int race_number = RaceKeyView(key).RaceNum().ToInt();
    const Text race = IntToText(race_number);
    if (race != last_race_) {
        last_type_.Clear();
        const int index = FindRaceOption(page_.OptionTexts("Race"), race_number);
        // A race of the day that the page doesn't offer has closed; one of a later day fails.
        if (index < 0) return today_ < date ? Code(Shippai) : Code(Shimekiri);
        page_.Choose("Race", index);
    }
    last_race_ = race;

    step_ = 4;
    const Text type = BetTypeText(record.BetType);
    if (type != last_type_) {
        if (type.IsEmpty() || !Pick("Siki", type)) return Code(Shippai);
    }
    last_type_ = type;
    return std::nullopt;
}

}  // namespace sorvan
