#include "sorvan/windows/watch_menu.h"

#include <gmock/gmock.h>

#include "platform/ui/qt_text.h"
#include "tests/support/recording_navigator.h"

namespace sorvan {
namespace {

TEST(WatchMenu, NamesTheGroupsWithTheKeysOneToNineAndThenZero) {
    AppState state("");
    state.Groupe = DefaultGroupes();
    state.Groupe[9].Name = "A&B"_t;
    DataStore store(state.Roots);
    RecordingNavigator windows;
    WatchMenu menu({state, store, windows}, nullptr);
    int chosen = 0;
    menu.OfferGroups([&chosen](int groupe) { chosen = groupe; }, {});
    ASSERT_EQ(menu.actions().size(), 10);
    EXPECT_EQ(ToText(menu.actions()[0]->text()), "お気に入り馬(&1)"_t);
    EXPECT_EQ(ToText(menu.actions()[8]->text()), "新規グループ03(&9)"_t);
    EXPECT_EQ(ToText(menu.actions()[9]->text()), "A&&B(&0)"_t) << "the name's own & is shown";
    menu.actions()[9]->trigger();
    EXPECT_EQ(chosen, 10);
    menu.close();
}

}  // namespace
}  // namespace sorvan
