#include "sorvan/download/watched_horses.h"

#include "common/text/dates.h"
#include "common/text/text_helpers.h"
#include "platform/clock.h"
#include "sorvan/download/check_results.h"
#include "sorvan/store/check_line_builder.h"
#include "sorvan/store/check_list.h"

namespace sorvan {
namespace {

// By then a registration has become a race card, or has come to nothing.
constexpr int kRegistrationDays = 3;

bool IsRegistered(CheckLine line, TextView race_key) {
    for (int index = 0; index < line.RegistrationCount(); ++index) {
        if (line.Registration(index).RaceKey() == race_key) return true;
    }
    return false;
}

void DropNearRegistrations(Text& line, TextView date) {
    const CheckLine horse(line);
    Text kept = line.Left(CheckLine::kLength);
    for (int index = 0; index < horse.RegistrationCount(); ++index) {
        const CheckRegistration registration = horse.Registration(index);
        if (DaysBetween(ParseYmd(registration.Key().Date()), ParseYmd(date)) > kRegistrationDays) {
            kept += registration.Line();
        }
    }
    line = std::move(kept);
}

void PutBlock(Text& line, FieldSpan block, TextView text) {
    line.Overwrite(block.Position, PadSpace(Pad::Right, block.Length, text));
}

bool LeavesAfterRace(const GroupeRecord& groupe) {
    return groupe.RemoveAfterRace || groupe.MoveAfterRace;
}

}  // namespace

WatchedHorses::WatchedHorses(const DataStore& store, const GroupeTable& groupes)
    : store_(store), groupes_(groupes), list_(ReadLines(store.Paths().CheckList())) {}

Text* WatchedHorses::FindLine(TextView uma_key) {
    const std::optional<std::size_t> line = FindCheckLine(list_, uma_key);
    return line ? &list_[*line] : nullptr;
}

const GroupeRecord* WatchedHorses::FindGroupe(int number) const {
    return number >= 1 && number <= std::ssize(groupes_) ? &groupes_[static_cast<std::size_t>(number - 1)] : nullptr;
}

void WatchedHorses::UpdateCheckHorse(TextView record) {
    const TextView kind = RecordLine(record).Kind();
    if (kind == "TK") AddRegistrations(TokubetuLine(record));
    if (kind == "UM") UpdateProfile(record);
    if (kind == "SE") UpdateLatestRun(RunnerLine(record));
}

void WatchedHorses::AddRegistrations(TokubetuLine race) {
    for (int index = 0; index < race.EntryCount(); ++index) {
        Text* const line = FindLine(race.Entry(index).UmaKey());
        if (!line || IsRegistered(CheckLine(*line), race.RaceKey())) continue;
        const int end = CheckLine::kLength + CheckLine(*line).RegistrationCount() * CheckRegistration::kLength;
        PutBlock(*line, {end + 1, CheckRegistration::kLength}, MakeCheckRegistration(race));
        DropNearRegistrations(*line, Today());
        is_changed_ = true;
    }
}

void WatchedHorses::UpdateProfile(TextView horse_record) {
    const HorseLine horse(horse_record);
    Text* const line = FindLine(horse.UmaKey());
    if (!line || horse.MakeDate().ToInt() < CheckLine(*line).MakeDate().ToInt()) return;
    PutBlock(*line, CheckLine::kHorseBlock, MakeUmaLine(horse_record));
    is_changed_ = true;
}

void WatchedHorses::UpdateLatestRun(RunnerLine runner) {
    Text* const line = FindLine(runner.UmaKey());
    if (!line) return;
    const CheckLine horse(*line);
    const int latest_date = horse.Key().Date().ToInt();
    if (runner.MakeDate().ToInt() < latest_date || runner.Date().ToInt() < latest_date) return;
    const RunStatus status = GetRunStatus(runner);
    if (horse.RaceKey() == runner.RaceKey() && horse.Status() >= status) return;

    if (status == RunStatus::Final) NoteHit(*line, runner);
    const Text race = store_.GetRecord("RA", runner.RaceKey());
    PutBlock(*line, CheckLine::kLatestRunBlock,
             MakeUmaLine(RaceLine(race.StartsWith("RA") ? race.View() : ""), runner));
    DropNearRegistrations(*line, runner.Date());
    is_changed_ = true;
}

void WatchedHorses::NoteHit(TextView line, RunnerLine runner) {
    const CheckLine horse(line);
    const GroupeRecord* const groupe = FindGroupe(horse.Groupe());
    if (!groupe || !(groupe->RecordResults || LeavesAfterRace(*groupe))) return;
    if (std::ranges::any_of(hits_, [&](const Hit& hit) { return hit.UmaKey == horse.UmaKey(); })) return;

    // The result of the race on the line is still to be recorded unless the line holds it, whatever came first.
    const bool is_latest_recorded = horse.Status() >= RunStatus::Final && horse.RaceKey() != runner.RaceKey();
    const int after_latest = horse.Key().Date().ToInt() + (is_latest_recorded ? 1 : 0);
    // The line of a horse that had never run holds no date.
    const int birth = UmaKeyView(horse.UmaKey()).BirthYear().ToInt() * 10000;
    hits_.push_back({horse.UmaKey(), std::max(after_latest, birth), horse.Groupe()});
}

void WatchedHorses::UpdateCheckResults(DownloadStatus& status) {
    if (hits_.empty()) return;
    status->DisableCancel();
    status->SetCaption("注目馬データ更新中..."_t);

    Lines results;
    for (int done = 0; const Hit& hit : hits_) {
        status.KeepAlive();
        status->SetBar(++done, static_cast<int>(hits_.size()));
        const GroupeRecord& groupe = *FindGroupe(hit.Groupe);
        if (groupe.RecordResults) {
            UmaRaceQuery runs{
                .UmaKey = hit.UmaKey, .Date = PadZero(Pad::Left, 8, hit.FirstDate), .Direction = Walk::Forward};
            // A horse that leaves its group after a race has only that race recorded for the group.
            if (LeavesAfterRace(groupe)) runs.Limit = 1;
            for (const UmaRun& run : store_.GetUmaRuns(runs)) {
                if (!run.Runner.IsEmpty()) results.push_back(MakeCheckResultLine(run, hit.Groupe));
            }
        }
        if (LeavesAfterRace(groupe)) {
            SetCheckGroupe(list_, groupe.MoveAfterRace ? groupe.MoveTarget : kRemoveFromList, hit.UmaKey);
        }
    }
    AppendCheckResults(store_.Paths(), results);
    hits_.clear();
    status->SetCaption("注目馬データ更新完了"_t);
}

void WatchedHorses::Save() const {
    SaveLines(store_.Paths().CheckList(), list_);
}

}  // namespace sorvan
