// stopped_saves: makes one save of the user's that writes several files, for a test to stop at any of its calls.
//
//   stopped_saves fusen USER_FOLDER RACE_KEY LAYOUT LINES_FILE [JPEG_FILE...]   the card's notes and their pictures
//   stopped_saves book USER_FOLDER STREAM_FILE                                   reservations filed in the betting book
//   stopped_saves reservations USER_FOLDER LIST_FILE MERGED_BYTES               the list of reservations, which takes
//                                                                                that much of the inbox in
//   stopped_saves inbox USER_FOLDER STREAM_FILE                                  reservations handed over to the inbox
//   stopped_saves close PROGRAM_FOLDER ROUND                                     a start and a close of the program,
//                                                                                with settings changed for that round
#include <iostream>
#include <span>

#include "sorvan/betting/logic/bet_handoff.h"
#include "sorvan/betting/logic/book_files.h"
#include "sorvan/betting/logic/reservation_list.h"
#include "sorvan/racecard/logic/fusen_file.h"
#include "sorvan/state/app_state.h"
#include "sorvan/state/settings_files.h"

namespace {

using sorvan::Path;

bool SaveFusen(std::span<char*> words) {
    if (words.size() < 4) return false;
    sorvan::AppState state{Path(words[0]).parent_path()};
    state.Roots.UserFolder = words[0];
    sorvan::FusenSet set = sorvan::DecodeFusen(sorvan::ReadLines(words[3]));
    if (set.Pictures.size() != words.size() - 4) return false;
    for (std::size_t number = 0; number < set.Pictures.size(); ++number) {
        set.Pictures[number].Jpeg = sorvan::ReadFile(words[4 + number]).value_or("");
    }
    sorvan::SaveFusenFiles(state.Roots, sorvan::Text::FromUtf8(words[1]), sorvan::Text::FromUtf8(words[2]), set);
    return true;
}

bool FileInBook(std::span<char*> words) {
    return words.size() == 2 && sorvan::UpdateBakenchou(words[0], sorvan::ReadFile(words[1]).value_or(""), false);
}

bool HandOver(std::span<char*> words) {
    if (words.size() != 2) return false;
    sorvan::AppendToInbox(words[0], sorvan::ReadFile(words[1]).value_or(""));
    return true;
}

bool SaveReservationList(std::span<char*> words) {
    if (words.size() != 3) return false;
    const std::optional<std::string> list = sorvan::ReadFile(words[1]);
    if (!list) return false;
    sorvan::SaveReservations(words[0], *list, std::stoul(words[2]));
    return true;
}

// As the program starts, has its settings changed in the settings window, its windows moved and its columns widened,
// and closes: every change depends on the round, so each round saves other files.
bool StartAndClose(std::span<char*> words) {
    if (words.size() != 2) return false;
    const int round = std::stoi(words[1]);
    sorvan::AppState state{Path(words[0])};
    // A message about a damaged file ends it, as the program would start with the defaults in its place.
    sorvan::Lines messages = sorvan::LoadSetting(state, {0, 0, 1024, 738});
    for (const sorvan::Text& message : sorvan::LoadGroupes(state)) messages.push_back(message);
    if (!messages.empty()) throw std::runtime_error(sorvan::ToUtf8(messages.front()));
    state.Settings.GridWidth = true;
    state.Settings.GridSizePercent = 100 + 10 * (round % 3);
    state.Settings.ShowMessage = round % 2 == 0;
    state.Places.MainRect = {10 * round, 5 * round, 800 + round, 600 + round};
    state.GridWidthTable[0] = static_cast<std::int16_t>(40 + round);
    state.GridWidthTable[1] = static_cast<std::int16_t>(60 + round);
    state.HistoryList.insert(state.HistoryList.begin(), sorvan::Format("2024060{}05030701", round % 10));
    state.CustomColors = {sorvan::IntToText(round)};
    state.Groupe[0].Name = sorvan::Format("group {}", round);
    state.GroupeChanged = true;
    sorvan::SaveSetting(state);
    sorvan::DropGridWidthsIfSizeChanged(state);
    sorvan::SaveGroupesIfChanged(state);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::span<char*> words(argv, static_cast<std::size_t>(argc));
    try {
        const std::string_view kind = words.size() > 1 ? words[1] : "";
        if (kind == "fusen" && SaveFusen(words.subspan(2))) return 0;
        if (kind == "book" && FileInBook(words.subspan(2))) return 0;
        if (kind == "reservations" && SaveReservationList(words.subspan(2))) return 0;
        if (kind == "inbox" && HandOver(words.subspan(2))) return 0;
        if (kind == "close" && StartAndClose(words.subspan(2))) return 0;
        std::cerr << "usage: stopped_saves fusen USER_FOLDER RACE_KEY LAYOUT LINES_FILE [JPEG_FILE...]\n"
                     "       stopped_saves book USER_FOLDER STREAM_FILE\n"
                     "       stopped_saves reservations USER_FOLDER LIST_FILE MERGED_BYTES\n"
                     "       stopped_saves inbox USER_FOLDER STREAM_FILE\n"
                     "       stopped_saves close PROGRAM_FOLDER ROUND\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "stopped_saves: " << error.what() << '\n';
        return 1;
    }
}
