// What clicks and keys in the schedule's grids do.

#include <QKeyEvent>
#include <QToolButton>

#include "common/records/race_line.h"
#include "common/text/code_names.h"
#include "platform/ui/message_box.h"
#include "sorvan/media/print_form.h"
#include "sorvan/shell/schedule/schedule_screen.h"

namespace sorvan {
namespace {

constexpr int kFirstYearOnVideo = 2002;

bool HasVideo(const DataStore& store, TextView race_key) {
    const RaceKeyView key(race_key);
    if (key.IsChuo() && key.Year().ToInt() >= kFirstYearOnVideo) return true;
    const Text race = store.GetRecord("RA", race_key);
    const TextView grade = RaceLine(race).GradeCode();
    return grade == "A" || (key.JyouCode().ToInt() >= 11 && (grade == "B" || grade == "C"));
}

bool HasResults(const DataStore& store, TextView day_jyou_key) {
    const SharedFile file = store.File(store.Paths().RaceDay(day_jyou_key));
    for (const TextView line : file->AllLines()) {
        if (RecordLine(line).Kind() == "RA") return RecordLine(line).DataKubun().ToInt() > 2;
    }
    return false;
}

void OpenResultsOfDay(const Services& services, const MeetingDay& day) {
    Text keys;
    for (const Text& key : day.DayJyouKeys()) keys += key + "    ";
    if (!HasResults(services.Store, keys)) return ShowMessage("成績データが見つかりません。"_t);
    services.Windows.OpenWindow({SubWindowKind::SeisekiList, keys});
}

void DeleteRaceCardFiles(const Services& services, const MeetingDay& day) {
    Text meetings = Format("{}年{}", RaceKeyView(day.Date).Year(), MakeNitteiRow(day).front());
    std::vector<Path> files;
    for (const Text& key : day.DayJyouKeys()) {
        meetings += " " + GetJyouName(RaceKeyView(key).JyouCode());
        if (const CheckedPath file = services.Store.Paths().Denma(key); file && FileExists(*file))
            files.push_back(*file);
    }
    if (files.empty()) return ShowMessage("出馬表キャッシュデータがありません。"_t);
    if (!AskYesNo("以下の出馬表キャッシュデータを削除してもよろしいですか？\n\n"_t + meetings, Answer::No)) return;
    for (const Path& file : files) {
        if (!RemoveFile(file)) return ShowMessage("ファイルを削除できません。\n"_t + ToText(file), MessageIcon::Error);
    }
    if (services.State.Settings.ShowMessage) ShowMessage("出馬表キャッシュデータを削除しました。"_t);
}

}  // namespace

void ScheduleScreen::GridHeaderMenu(StringGrid& grid, const GridMouse& mouse) {
    GridHeaderMouseDown(grid, mouse, services_.Layout());
    SetNitteiLayout();
}

void ScheduleScreen::SG_NitteiMouseDown(const GridMouse& mouse) {
    if (services_.State.IsBusy()) return;
    if (mouse.Button == Qt::RightButton) GridHeaderMenu(*SG_Nittei, mouse);
    if (mouse.Button == Qt::LeftButton && mouse.Cell.Row == 0) SortMeetingDays(mouse.Cell.Col);
}

void ScheduleScreen::SG_NitteiDblClick(const GridMouse& mouse) {
    OpenResultsOfRow(mouse.Cell.Row);
}

void ScheduleScreen::OpenResultsOfRow(int row) {
    if (services_.State.IsBusy() || view_.IsLocal() || view_.IsRegistrations()) return;
    if (const MeetingDay* day = DayOfRow(row)) OpenResultsOfDay(services_, *day);
}

// Enter opens the chosen day's results as a double click on it does, so that they are reached without the mouse.
bool ScheduleScreen::SG_NitteiKeyDown(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        OpenResultsOfRow(SG_Nittei->Row());
        return true;
    }
    if (services_.State.IsBusy() || key.key() != Qt::Key_Delete || !view_.IsAllCourses()) return false;
    if (const MeetingDay* day = DayOfRow(SG_Nittei->Row())) DeleteRaceCardFiles(services_, *day);
    return true;
}

void ScheduleScreen::SG_RaceMouseMove(const GridMouse& mouse) {
    const bool other_race = RaceAt(mouse.Cell) != nullptr && mouse.Cell != SG_Race->Current();
    if (other_race && !services_.State.IsBusy()) SG_Race->SetCurrent(mouse.Cell);
}

void ScheduleScreen::SG_RaceMouseDown(const GridMouse& mouse) {
    if (services_.State.IsBusy()) return;
    if (mouse.Button == Qt::RightButton) GridHeaderMenu(*SG_Race, mouse);
    // The first press of a double click has opened the race: a second opening would start its replay or its video
    // once more.
    if (const ListedRace* race = RaceAt(mouse.Cell); race && mouse.Button == Qt::LeftButton && !mouse.Second) {
        OpenRace(*race, mouse.Modifiers, mouse.Time);
    }
}

// Enter opens the chosen race as a click on it does, Shift and Ctrl too, so that a race is opened without the mouse.
bool ScheduleScreen::SG_RaceKeyDown(const QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    if (services_.State.IsBusy()) return true;
    if (const ListedRace* race = RaceAt(SG_Race->Current())) OpenRace(*race, key.modifiers(), 0);
    return true;
}

void ScheduleScreen::OpenRace(ListedRace race, Qt::KeyboardModifiers modifiers, std::uint64_t click_time) {
    Navigator& windows = services_.Windows;
    if (SB_NitteiSeiseki->isChecked() || modifiers.testFlag(Qt::ShiftModifier)) {
        windows.OpenWindow({SubWindowKind::Seiseki, race.RaceKey});
    } else if (SB_NitteiRavelo->isChecked() || modifiers.testFlag(Qt::ControlModifier)) {
        if (HasVideo(services_.Store, race.RaceKey)) windows.PlayRace(race.RaceKey);
    } else {
        windows.OpenRaceCard({.RaceKey = race.RaceKey,
                              .ResultsFinal = race.State == RaceState::Final,
                              .Special = race.State == RaceState::Registered,
                              .ClickTime = click_time});
    }
}

// The day's meetings go to the print selection; a day known only from the registrations has no race cards yet.
void ScheduleScreen::SB_PrintClick(bool printing) {
    if (BX_Year->currentIndex() < 0 || view_.IsLocal()) return;
    const MeetingDay* day = DayOfRow(SG_Nittei->Row());
    const Lines keys = day != nullptr && !day->Registration ? day->DayJyouKeys() : Lines();
    OpenPrintForm(services_, printing ? PrintMode::Print : PrintMode::Text, keys, window());
}

}  // namespace sorvan
