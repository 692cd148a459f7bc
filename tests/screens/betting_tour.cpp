#include "sorvan/betting/logic/book_summary.h"
#include "tests/screens/screens.h"
#include "tests/support/widget_driver.h"

namespace sorvan {

void TourBetting(RunningProgram& program, const Camera& camera) {
    program.UseSampleBook();
    program.Main().resize(1016, 624);
    program.Command("MI_Baken");
    ToolWindow& book = program.Window(SubWindowKind::Baken);
    camera.Shoot(book, "book-races");
    ClickCell(FindIn<StringGrid>(book, "SG_Bakenchou"), {0, 3});
    camera.Shoot(book, "book-race-tickets");
    const std::pair<BookGrouping, const char*> groupings[] = {{BookGrouping::Year, "book-years"},
                                                              {BookGrouping::Month, "book-months"},
                                                              {BookGrouping::Course, "book-courses"},
                                                              {BookGrouping::BetType, "book-bet-types"}};
    for (const auto& [grouping, name] : groupings) {
        ChooseItem(book, "BX_Type", static_cast<int>(grouping));
        camera.Shoot(book, name);
    }
    ChooseItem(book, "BX_Type", static_cast<int>(BookGrouping::Day));
    book.showMaximized();
    camera.Shoot(book, "book-days-maximised");
    book.showNormal();
}

}  // namespace sorvan
