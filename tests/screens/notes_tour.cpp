#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/records/runner_line.h"
#include "common/text/text_helpers.h"
#include "platform/jpeg/jpeg_image.h"
#include "platform/ui/qt_text.h"
#include "sorvan/download/check_results.h"
#include "sorvan/racecard/fusen_board.h"
#include "sorvan/racecard/race_card_screen.h"
#include "sorvan/store/album_index.h"
#include "sorvan/store/check_line_builder.h"
#include "sorvan/store/check_list.h"
#include "sorvan/store/note_files.h"
#include "tests/screens/screens.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr TextView kRace = "2025112305050611";
constexpr TextView kScratchRace = "2025112305050610";

// A picture with something to see in it: a sky, a track and a rail.
QImage Photograph(int shade) {
    QImage image(320, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool sky = y < 80;
            image.setPixel(x, y, sky ? qRgb(120 + y, 170 + y / 2, 235) : qRgb(60 + shade, 140 + (x + y) % 40, 60));
        }
    }
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, 120, qRgb(255, 255, 255));
    return image;
}

// Returns the name of the watched horse that was scratched.
Text WriteNotes(RunningProgram& program) {
    const DataStore& store = program.Shared().Store;
    const Lines race = store.GetRaceData(kRace);
    const Text notes[] = {"出遅れて最後方から。直線だけで５着まで。"_t, "好位で折り合う。"_t,
                          "掛かり通し。距離短縮で。"_t};
    std::vector<RunnerNote> comments;
    for (int runner = 0; runner < 3; ++runner) {
        comments.push_back({NoteKey(kRace, RunnerLine(race.at(1 + runner)).UmaKey()), notes[runner]});
    }
    SaveNotes(store.Paths(), NoteKind::Comment, comments);

    Lines list;
    for (int runner = 1; runner <= 6; ++runner) {
        const RunnerLine line(race.at(runner));
        (void)AddCheckLine(list, CheckLine(MakeCheckHorseLine(store, {runner % 2 + 1, line.UmaKey(), line.Bamei()})));
    }
    // A watched horse that was scratched from its last race.
    const Lines scratch_race = store.GetRaceData(kScratchRace);
    const auto scratched = std::ranges::find_if(scratch_race.begin() + 1, scratch_race.end(),
                                                [](const Text& line) { return RunnerLine(line).IsTorikeshi(); });
    if (scratched == scratch_race.end()) throw std::runtime_error("The sample race has no scratched horse");
    const RunnerLine scratched_line(*scratched);
    (void)AddCheckLine(list,
                       CheckLine(MakeCheckHorseLine(store, {1, scratched_line.UmaKey(), scratched_line.Bamei()})));
    SaveLines(store.Paths().CheckList(), list);
    Lines results;
    for (int runner = 1; runner <= 6; ++runner)
        results.push_back(MakeCheckResultLine({race.front(), race.at(runner)}, runner % 2 + 1));
    results.push_back(MakeCheckResultLine({scratch_race.front(), *scratched}, 1));
    SaveLines(*store.Paths().CheckResults(kRace), results);

    SaveAlbumKeywords(store.Paths(), {"ゴール前"_t, "パドック"_t, "返し馬"_t});
    MakeFolders(*store.Paths().AlbumFolder(kRace));
    for (int number = 0; number < 3; ++number) {
        (void)AddAlbumKey(store.Paths(), number, race.front());
        SaveJpegFile(*store.Paths().AlbumPicture(kRace, number), Photograph(number * 40), 85);
    }
    AlbumPicture picture = ListAlbumPictures(store.Paths(), {kRace}).at(1);
    picture.Keywords = {1, 3};
    picture.Comment = "直線半ばで先頭"_t;
    (void)SetAlbumKeywords(store.Paths(), picture);
    return ZenkakuSpaceTrim(scratched_line.Bamei()).TrimRight();
}

}  // namespace

void TourNotes(RunningProgram& program, const Camera& camera) {
    const Text scratched = WriteNotes(program);
    program.Main().resize(1280, 800);
    program.ClickRace(kRace);
    FusenBoard& board = program.Find<RaceCardScreen>("P_DenmaBack").Notes();
    board.AddFusen({520, 300});
    QApplication::focusWidget()->setProperty("plainText", ToQString("本命候補。\n馬場が渋れば一変も。"_t));
    board.AddFusen({860, 420});
    QApplication::focusWidget()->setProperty("plainText", ToQString("パドック気配◎"_t));
    board.PasteImage(Photograph(20), {180, 360});
    program.Find<RaceCardScreen>("P_DenmaBack").setFocus();
    camera.Shoot(program.Main(), "card-notes");

    const CardRunner& first = program.Find<RaceCardScreen>("P_DenmaBack").Card().Model.Runner(0);
    SaveNote(program.Shared().Store.Paths(), NoteKind::Comment,
             NoteKey(first.PastRun(0).RaceKey(), RunnerLine(first.SeLine).UmaKey()), "外を回して伸びきれず。"_t);
    SaveNote(program.Shared().Store.Paths(), NoteKind::Comment,
             NoteKey(first.PastRun(2).RaceKey(), RunnerLine(first.SeLine).UmaKey()), "スタート決まる。"_t);
    program.Click("GP_Memo");
    ToolWindow& memo = program.Window(SubWindowKind::Memo);
    FindIn<QLineEdit>(memo, "E_RaceMemo").setText(ToQString("先行有利の馬場。内枠から。"_t));
    camera.Shoot(memo, "memo");
    ChooseItem(memo, "BX_Kind", 3);
    ChooseItem(memo, "BX_Uma", 1);
    camera.Shoot(memo, "memo-past-comments");
    memo.close();

    const Lines race = program.Shared().Store.GetRaceData(kRace);
    program.Main().OpenWindow({SubWindowKind::Comment, race.front(), {race.begin() + 1, race.end()}});
    camera.Shoot(program.Window(SubWindowKind::Comment), "comments");

    program.Command("MI_Chumoku");
    ToolWindow& watched = program.Window(SubWindowKind::Check);
    camera.Shoot(watched, "watched-horses");
    auto& horses = FindIn<StringGrid>(watched, "SG_Check");
    for (int row = 1; row < horses.RowCount(); ++row) {
        if (horses.Cell(1, row) == scratched) ClickCell(horses, {1, row});
    }
    camera.Shoot(watched, "watched-horses-scratched");

    program.Main().OpenWindow({SubWindowKind::Album, {}, {kRace}});
    ToolWindow& album = program.Window(SubWindowKind::Album);
    camera.Shoot(album, "album");
    DoubleClickCell(FindIn<StringGrid>(album, "SG_Album"), {3, 2});
    camera.Shoot(program.Window(SubWindowKind::Image), "picture");
}

}  // namespace sorvan
