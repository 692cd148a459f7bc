#include "sorvan/windows/watch_menu.h"

#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/store/check_line_builder.h"
#include "sorvan/store/check_list.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"

namespace sorvan {
namespace {

AddResult AddToCheckList(const DataStore& store, const NewCheckHorse& horse) {
    const Path file = store.Paths().CheckList();
    Lines list = ReadLines(file);
    const AddResult result = AddCheckLine(list, CheckLine(MakeCheckHorseLine(store, horse)));
    if (result == AddResult::Added) SaveLines(file, list);
    return result;
}

Text GetRefusal(AddResult result, const Path& file) {
    if (result == AddResult::ListFull) return "これ以上、登録できません。";
    if (result == AddResult::ListBroken) return Format("データ内容が、正しくありません。\n\n{}", ToText(file));
    return "既に登録されています。\n削除、グループの変更は、注目馬ウインドウで行って下さい。";
}

}  // namespace

WatchMenu::WatchMenu(const Services& services, QWidget* parent) : QMenu(parent), services_(services) {
    setObjectName("PM_Check");
    for (int groupe = 1; groupe <= std::ssize(services_.State.Groupe); ++groupe) {
        QAction* item = addAction(QString());
        item->setObjectName(ToQString(Format("MI_Check{:02}", groupe)));
        connect(item, &QAction::triggered, this, UnlessBusy(services_.State, [this, groupe] {
                    if (const auto chosen = std::exchange(chosen_, {})) chosen(groupe);
                }));
    }
}

void WatchMenu::Offer(CheckCandidate horse, QPoint global_position) {
    OfferGroups([this, horse = std::move(horse)](int groupe) { ReportFileErrors([&] { AddHorse(horse, groupe); }); },
                global_position);
}

void WatchMenu::OfferGroups(std::function<void(int)> chosen, QPoint global_position) {
    chosen_ = std::move(chosen);
    // The groups take the keys 1 to 9 and then 0, in the order of the keyboard's row; an & of a name's own is shown,
    // not taken for a key.
    for (int index = 0; const GroupeRecord& groupe : services_.State.Groupe) {
        const QString accelerator = QString("(&%1)").arg((index + 1) % 10);
        actions().at(index++)->setText(ToQString(groupe.Name).replace("&", "&&") + accelerator);
    }
    popup(global_position);
}

void WatchMenu::AddHorse(const CheckCandidate& horse, int groupe) {
    if (horse.KettoNum.Length() != kUmaKeyLength || UmaKeyView(horse.KettoNum).BirthYear().ToInt() == 0) return;
    AppState& state = services_.State;
    const AddResult result = [&] {
        const BusyScope busy(state);
        return AddToCheckList(services_.Store, {groupe, horse.KettoNum, horse.Bamei, horse.RaceKey});
    }();
    if (result != AddResult::Added) return ShowMessage(GetRefusal(result, services_.Store.Paths().CheckList()));

    services_.Windows.RequestReload(SubWindowKind::Check);
    if (!state.Settings.ShowMessage) return;
    ShowMessage(
        Format("注目馬「{}」グループに登録しました。", state.Groupe.at(static_cast<std::size_t>(groupe - 1)).Name));
}

}  // namespace sorvan
