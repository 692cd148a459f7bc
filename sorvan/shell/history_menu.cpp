#include "sorvan/shell/history_menu.h"

#include <QMenu>

#include "common/records/record_line.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/state/history.h"
#include "sorvan/windows/busy.h"

namespace sorvan {
namespace {

void ReopenRaceCard(const Services& services, TextView race_key) {
    const Text race = services.Store.GetRecord("RA", race_key);
    const TextView kubun = RecordLine(race).DataKubun();
    services.Windows.OpenRaceCard({.RaceKey = race_key,
                                   .ResultsFinal = kubun == "6" || kubun == "7",
                                   .Special = race.IsEmpty(),
                                   .MayDownload = !race.IsEmpty() && kubun != "7"});
}

void Reopen(const Services& services, std::size_t index) {
    if (index >= services.State.HistoryList.size()) return;
    const Text line = services.State.HistoryList[index];  // a copy: opening it changes the list
    const HistoryEntry entry(line);
    switch (entry.Kind()) {
        case HistoryKind::RaceCard: return ReopenRaceCard(services, entry.Key());
        case HistoryKind::Result: return services.Windows.OpenWindow({SubWindowKind::Seiseki, entry.Key()});
        case HistoryKind::Horse: return services.Windows.OpenWindow({SubWindowKind::Uma, entry.Key()});
        case HistoryKind::Video: return services.Windows.PlayRace(entry.Key());
    }
}

void ShowEntries(const QList<QAction*>& items, const Lines& list) {
    for (std::size_t i = 0; QAction * item : items) {
        item->setVisible(i < list.size());
        if (i < list.size()) {
            const QString caption = ToQString(HistoryEntry(list[i]).Caption()).replace("&", "&&");
            item->setText(caption + "(&" + QChar(static_cast<char16_t>(u'A' + i)) + ")");
        }
        ++i;
    }
}

}  // namespace

void SetUpHistoryMenu(MainMenus& menus, const Services& services) {
    AppState& state = services.State;
    menus.Connect("MI_HistoryClear", UnlessBusy(state, [&state] {
                      if (AskYesNo("履歴を消去しますか？"_t, Answer::No, MessageIcon::Information)) {
                          state.HistoryList.clear();
                      }
                  }));

    QMenu& menu = menus.HistoryMenu();
    menu.addSeparator();
    QList<QAction*> items;
    for (std::size_t i = 0; i < kMaxHistoryEntries; ++i) {
        QAction* item = items.emplace_back(menu.addAction(QString()));
        item->setObjectName(QString("MI_History%1").arg(i + 1));
        QObject::connect(item, &QAction::triggered, UnlessBusy(state, [services, i] { Reopen(services, i); }));
    }

    QObject::connect(&menu, &QMenu::aboutToShow, [&state, items, clear = &menus.Item("MI_HistoryClear")] {
        PruneHistory(state);
        clear->setEnabled(!state.HistoryList.empty());
        ShowEntries(items, state.HistoryList);
    });
}

}  // namespace sorvan
