#include "common/racecard/paint/card_painter.h"

#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <optional>

#include "common/racecard/paint/horse_symbols.h"
#include "common/racecard/paint/item_placement.h"
#include "platform/ui/qt_text.h"
#include "tests/common/racecard/sample_card.h"

namespace sorvan {
namespace {

constexpr Color kRules = Rgb(1, 2, 3);
constexpr Color kPaper = Rgb(250, 250, 200);
constexpr Color kScratched{0xA7A7A7};
constexpr int kRunnerTable = 2;
constexpr int kKakoTable = 3;

Color At(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// The smallest rectangle around all that isn't paper or rules.
QRect Ink(const QImage& image) {
    QRect bounds;
    for (int y = 1; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x) {
            if (At(image, x, y) != kPaper) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

class CardPainterTest : public testing::Test {
protected:
    CardPainterTest() {
        source_.LayoutHeader.SotowakuColor = kRules;
        for (CdeTableRecord& table : source_.LayoutTables) {
            table.BackColor1 = kPaper;
            table.SizeX = 78;
        }
        for (std::uint32_t entry = 0; Color & color : highlights_.ColorTable) color = Color{100 + entry++};
    }

    QImage Paint(const CardCell& cell, CellState state = CellState::Plain) const {
        const CardLayout layout = PrepareLayout(source_);
        QImage image(80, 65, QImage::Format_RGB32);
        QPainter painter(&image);
        CardPainter(layout, model_).DrawDenmaCell(painter, image.rect(), cell, highlights_, state);
        return image;
    }

    static CardCell RunnerCell() { return {CardGrid::Fixed, kRunnerTable, 0}; }
    static CardCell RunCell(int kako) { return {CardGrid::Denma, kKakoTable, 0, kako}; }
    Color RunBackground(int kako) const { return At(Paint(RunCell(kako)), 30, 30); }

    CdeLayout source_ = sample_card::Layout({CdeTableKind::Ordinary, CdeTableKind::Kako});
    RaceCardModel model_ = sample_card::Model();
    CardRunner& runner_ = model_.Runner(0);
    CardHighlights highlights_;
};

TEST_F(CardPainterTest, TheLastCellsCloseTheRules) {
    CardCell cell = RunnerCell();
    EXPECT_EQ(At(Paint(cell), 0, 30), kRules);
    EXPECT_EQ(At(Paint(cell), 79, 64), kPaper);
    cell.InLastColumn = true;
    EXPECT_EQ(At(Paint(cell), 79, 30), kRules);
    EXPECT_EQ(At(Paint(cell), 30, 64), kPaper);
    EXPECT_EQ(At(Paint(CardCell::Enlarged(0, 0)), 1, 1), kBlack);
}

// The rules' colour goes round the ground that fills a cell's inside, solid or shaded, and under a title without a
// caption: every pixel of the cell is painted, the rules on its outer lines alone, on the screen and scaled in print.
TEST_F(CardPainterTest, TheRulesGoRoundTheGroundAndLeaveNoPixelUnpainted) {
    constexpr QRgb kUnpainted = qRgb(255, 0, 255);
    source_.LayoutItems.clear();
    const CardCell title{CardGrid::Fixed, kRunnerTable, -1};
    CardCell last = RunnerCell();
    last.InLastColumn = last.InLastRow = true;
    struct Case {
        const char* What;
        CardCell Cell;
        QRect Inner;  // empty where the rules fill the whole cell
        std::function<void()> Set;
    };
    const std::vector<Case> cases = {
        {"plain", RunnerCell(), {1, 1, 79, 64}, [] {}},
        {"last column and row", last, {1, 1, 78, 63}, [] {}},
        {"scratched", RunnerCell(), {1, 1, 79, 64}, [this] { runner_.Torikeshi = true; }},
        {"shaded",
         RunnerCell(),
         {1, 1, 79, 64},
         [this] {
             source_.LayoutTables[kRunnerTable].Gradation = CdeGradation::Vertical;
             source_.LayoutTables[kRunnerTable].BackColor2 = kYellow;
         }},
        {"title", title, {1, 1, 79, 64}, [this] { source_.LayoutHeader.TitleMode = CdeTitleMode::TableNames; }},
        {"title without caption", title, {}, [this] { source_.LayoutHeader.TitleMode = CdeTitleMode::ItemTexts; }},
    };
    for (const Case& test : cases) {
        const CdeLayout kept = source_;
        const bool scratched = runner_.Torikeshi;
        test.Set();
        const CardLayout layout = PrepareLayout(source_);
        QImage image(80, 65, QImage::Format_RGB32);
        image.fill(kUnpainted);
        {
            QPainter painter(&image);
            CardPainter(layout, model_).DrawDenmaCell(painter, image.rect(), test.Cell, highlights_, CellState::Plain);
        }
        int unpainted = 0;
        int wrong_rules = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                unpainted += image.pixel(x, y) == kUnpainted;
                const bool rule = !test.Inner.contains(x, y);
                wrong_rules += rule != (At(image, x, y) == kRules);
            }
        }
        EXPECT_EQ(unpainted, 0) << test.What;
        EXPECT_EQ(wrong_rules, 0) << test.What;
        for (const double scale : {1.25, 2.5}) {
            QImage page(240, 200, QImage::Format_RGB32);
            page.fill(kUnpainted);
            {
                QPainter painter(&page);
                CardPainter(layout, model_).DrawDenmaPrint(painter, {8, 4, 80, 65}, test.Cell, scale);
            }
            const auto scaled = [scale](int length) { return static_cast<int>(length * scale); };
            const QRect printed(scaled(8), scaled(4), scaled(80), scaled(65));
            int left = 0;
            for (int y = printed.top(); y <= printed.bottom(); ++y) {
                for (int x = printed.left(); x <= printed.right(); ++x) left += page.pixel(x, y) == kUnpainted;
            }
            EXPECT_EQ(left, 0) << test.What << " printed at " << scale;
        }
        source_ = kept;
        runner_.Torikeshi = scratched;
    }
}

// A cell paints the same and stays within its rect whether the painter comes clipped to it, as a grid's does, to
// more than it, or not at all.
TEST_F(CardPainterTest, ACellStaysInItsRectHoweverThePainterIsClipped) {
    constexpr QRgb kUnpainted = qRgb(255, 0, 255);
    const CardLayout layout = PrepareLayout(source_);
    const QRect rect(0, 0, 80, 65);
    for (const CardCell& cell : {RunnerCell(), RunCell(0)}) {
        const auto painted = [&](std::optional<QRect> clip) {
            QImage image(120, 100, QImage::Format_RGB32);
            image.fill(kUnpainted);
            QPainter painter(&image);
            if (clip) painter.setClipRect(*clip);
            CardPainter(layout, model_).DrawDenmaCell(painter, rect, cell, highlights_, CellState::Hovered);
            return image;
        };
        const QImage unclipped = painted(std::nullopt);
        EXPECT_EQ(unclipped.copy(rect), Paint(cell, CellState::Hovered));
        for (int y = 0; y < unclipped.height(); ++y) {
            for (int x = 0; x < unclipped.width(); ++x) {
                if (!rect.contains(x, y)) {
                    ASSERT_EQ(unclipped.pixel(x, y), kUnpainted) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(painted(rect), unclipped);
        EXPECT_EQ(painted(QRect(0, 0, 100, 90)), unclipped);
    }
}

// On a scaled screen a cell looks as it did when its rules' colour was filled under the whole cell and the ground
// over it, wherever the cell sits in the view.
TEST_F(CardPainterTest, OnAScaledScreenTheRulesAndGroundLookAsWhenFilledOneOverTheOther) {
    constexpr QRgb kUnpainted = qRgb(255, 0, 255);
    source_.LayoutItems.clear();
    const CardLayout layout = PrepareLayout(source_);
    CardCell last = RunnerCell();
    last.InLastColumn = last.InLastRow = true;
    const struct {
        const char* What;
        CardCell Cell;
        QRect Inner;
    } cases[] = {{"plain", RunnerCell(), {1, 1, 79, 64}}, {"last column and row", last, {1, 1, 78, 63}}};
    for (const auto& test : cases) {
        for (const qreal ratio : {1.25, 1.5, 1.75, 2.0}) {
            for (const QPoint at : {QPoint(0, 0), QPoint(3, 7), QPoint(81, 66)}) {
                const QRect rect(at, QSize(80, 65));
                const auto canvas = [ratio] {
                    QImage image((QSizeF(170, 140) * ratio).toSize(), QImage::Format_RGB32);
                    image.setDevicePixelRatio(ratio);
                    image.fill(kUnpainted);
                    return image;
                };
                QImage painted = canvas();
                QImage expected = canvas();
                {
                    QPainter painter(&painted);
                    CardPainter(layout, model_).DrawDenmaCell(painter, rect, test.Cell, highlights_, CellState::Plain);
                }
                {
                    QPainter painter(&expected);
                    painter.setClipRect(rect);
                    painter.translate(at);
                    painter.fillRect(QRect({0, 0}, rect.size()), ToQColor(kRules));
                    painter.fillRect(test.Inner, ToQColor(kPaper));
                }
                EXPECT_EQ(painted, expected) << test.What << " at " << ratio << " from " << at.x() << "," << at.y();
            }
        }
    }
}

TEST_F(CardPainterTest, HoverFramesOnlyRunsThatExist) {
    source_.LayoutHeader.SelectTouka = false;
    source_.LayoutHeader.SelectColor1 = kYellow;
    const QImage hovered = Paint(RunCell(10), CellState::Hovered);
    EXPECT_EQ(At(hovered, 2, 30), kRed);
    EXPECT_EQ(At(hovered, 3, 30), kYellow);
    EXPECT_EQ(Paint(RunCell(11), CellState::Hovered), Paint(RunCell(11)));
    source_.LayoutTables[kKakoTable].Select = false;
    EXPECT_EQ(Paint(RunCell(10), CellState::Hovered), Paint(RunCell(10)));
}

TEST_F(CardPainterTest, ColorsTheTenNewestRunsByTheirMarks) {
    highlights_.Coloring.Mark.Class[0] = {21, 0, 3, 200};
    highlights_.Coloring.Mode = IrowakeMode::Douitu;
    EXPECT_EQ(RunBackground(0), Color{101});
    EXPECT_EQ(RunBackground(1), kWhite);
    EXPECT_EQ(RunBackground(10), kPaper);

    highlights_.Coloring.Mode = IrowakeMode::Baba;
    EXPECT_EQ(RunBackground(1), Color{100});
    EXPECT_EQ(RunBackground(2), Color{153});
    EXPECT_EQ(RunBackground(3), Color{100});

    highlights_.Coloring.Mode = IrowakeMode::Mouse;
    EXPECT_EQ(RunBackground(2), Color{100});
    highlights_.DenmaSpare = runner_.PastRun(2).RaceKey();
    EXPECT_EQ(RunBackground(2), kPaper);
}

TEST_F(CardPainterTest, HoverColoringLeavesMissingRunsAloneUntilTheFirstHover) {
    highlights_.Coloring.Mode = IrowakeMode::Mouse;
    runner_.KakoSeiseki = runner_.KakoSeiseki.Left(3 * KakoSeisekiLine::kLength);
    EXPECT_EQ(RunBackground(1), Color{100});
    EXPECT_EQ(RunBackground(5), kPaper);
    highlights_.DenmaSpare = runner_.PastRun(1).RaceKey();
    EXPECT_EQ(RunBackground(1), kPaper);
    EXPECT_EQ(RunBackground(5), Color{100});
}

TEST_F(CardPainterTest, AWatchedNameIsColoredUnlessTheHorseIsScratched) {
    source_.LayoutItems = {{.Table = kRunnerTable, .Code = "1A03", .Visible = false, .Width = 40, .Height = 40}};
    highlights_.GroupColors[4] = kYellow;
    runner_.CheckGroupIndex = 4;
    EXPECT_EQ(At(Paint(RunnerCell()), 30, 30), kPaper);
    highlights_.CheckColor = true;
    EXPECT_EQ(At(Paint(RunnerCell()), 30, 30), kYellow);
    runner_.Torikeshi = true;
    EXPECT_EQ(At(Paint(RunnerCell(), CellState::Hovered), 30, 30), kScratched);
}

TEST_F(CardPainterTest, AFillKeepsOffTheCommentFrame) {
    source_.LayoutItems = {{.Table = kKakoTable, .Code = "2Z01", .Width = 90, .Height = 90, .Touka = false}};
    highlights_.DenmaComment = true;
    highlights_.DenmaCommentColor = kGreen;
    runner_.Kako[1].KakoComment = true;
    EXPECT_EQ(At(Paint(RunCell(0)), 2, 2), kWhite);
    const QImage framed = Paint(RunCell(1));
    EXPECT_EQ(At(framed, 2, 2), kGreen);
    EXPECT_EQ(At(framed, 78, 63), kGreen);
    EXPECT_EQ(At(framed, 3, 3), kWhite);
}

TEST_F(CardPainterTest, MarksARestOnTheSideOfTheRunBefore) {
    source_.LayoutItems = {{.Table = kKakoTable, .Code = "2A08", .Visible = false, .Flag = {false, true}}};
    for (std::uint32_t entry : {72, 73, 74}) source_.LayoutColors[entry] = Color{entry};
    for (const auto& [days, color] : {std::pair{89, kPaper}, {90, Color{74}}, {180, Color{73}}, {365, Color{72}}}) {
        runner_.Kako[1].KankakuDays = days;
        EXPECT_EQ(At(Paint(RunCell(0)), 74, 30), color) << days;
    }
    EXPECT_TRUE(Ink(Paint(RunCell(126))).isEmpty());
    source_.LayoutHeader.Tate = true;
    source_.LayoutHeader.KakoOrder = CdeKakoOrder::OldestFirst;
    EXPECT_EQ(Ink(Paint(RunCell(0))), QRect(1, 1, 79, 5));
}

TEST_F(CardPainterTest, PlacesPicturesAndTexts) {
    const auto ink_of = [this](CdeItemRecord item) {
        item.Table = kRunnerTable;
        item.X = item.Y = 2;
        item.Width = item.Height = 60;
        source_.LayoutItems = {item};
        return Ink(Paint(RunnerCell()));
    };
    const auto lies_in = [](const QRect& ink, const QRect& place) { return !ink.isEmpty() && place.contains(ink); };
    EXPECT_PRED2(lies_in, ink_of({.Code = "1A11", .Position = CdePosition::End}), QRect(44, 50, 18, 12));
    EXPECT_PRED2(lies_in, ink_of({.Code = "1A06", .Muki = CdeMuki::Vertical, .Position = CdePosition::Center}),
                 QRect(26, 20, 12, 26));
    EXPECT_PRED2(lies_in, ink_of({.Code = "1D03", .Option1 = 2, .Position = CdePosition::Center}),
                 QRect(16, 16, 32, 32));
    EXPECT_PRED2(lies_in, ink_of({.Code = "1D03", .Option1 = 2, .Position = CdePosition::End}), QRect(30, 30, 32, 32));
    EXPECT_EQ(ink_of({.Code = "1A08"}), QRect(11, 2, 42, 14));
    PutField(runner_.SeLine, RunnerLine::kUmaKigouCode, "26");
    EXPECT_EQ(ink_of({.Code = "1A08", .Muki = CdeMuki::Vertical}), QRect(2, 25, 14, 14));
    runner_.Norikae = false;
    EXPECT_TRUE(ink_of({.Code = "1C05", .Touka = false, .Box = true}).isEmpty());
}

TEST_F(CardPainterTest, TitleTextsShowOnlyInTheTitleLine) {
    source_.LayoutHeader.TitleMode = CdeTitleMode::ItemTexts;
    source_.LayoutItems = {{.Table = kRunnerTable, .Code = "1Z01", .Prefix = "title"},
                           {.Table = kRunnerTable, .Code = "1Z01", .Prefix = "label", .ShowName = false}};
    source_.LayoutTables[kKakoTable].ShowName = true;
    const CardLayout layout = PrepareLayout(source_);
    const CardFormatter formatter(layout, model_);
    const auto shows = [](Text text) { return testing::ElementsAre(testing::Field(&CellItem::Shown, text)); };
    const auto items = [&](const CardCell& cell) {
        return std::vector(formatter.ItemsOf(cell).begin(), formatter.ItemsOf(cell).end());
    };
    EXPECT_THAT(items({CardGrid::Fixed, kRunnerTable, -1}), shows("title"));
    EXPECT_THAT(items(RunnerCell()), shows("label"));
    for (const auto& [kako, caption] : {std::pair{0, "前走"}, {8, "９走前"}, {9, "10走前"}}) {
        EXPECT_EQ(ToUtf8(GetTitleCaption(layout, {CardGrid::Denma, kKakoTable, -1, kako})), caption);
    }
}

TEST_F(CardPainterTest, APrintedCellIsScaled) {
    source_.LayoutItems = {{.Table = kRunnerTable,
                            .Code = "1A01",
                            .Visible = false,
                            .X = 10,
                            .Y = 4,
                            .Width = 20,
                            .Height = 10,
                            .Touka = false}};
    const CardLayout layout = PrepareLayout(source_);
    QImage page(400, 300, QImage::Format_RGB32);
    page.fill(Qt::black);
    QPainter painter(&page);
    CardPainter(layout, model_).DrawDenmaPrint(painter, {20, 10, 80, 65}, RunnerCell(), 2.5);
    EXPECT_EQ(At(page, 50, 25), kRules);
    EXPECT_EQ(At(page, 251, 100), kBlack);
    EXPECT_EQ(Ink(page.copy(50, 25, 201, 163)), QRect(25, 10, 50, 25));
}

// A size above 72 stands for 12 before a page is scaled, so that a large text prints large.
TEST_F(CardPainterTest, PrintedTextsGrowWithTheScaleBeyondTheLargestSize) {
    const auto printed_height = [this](int points, double scale) {
        source_.LayoutItems = {{.Table = kRunnerTable,
                                .Code = "1Z01",
                                .Width = 60,
                                .Height = 60,
                                .Prefix = "8",
                                .FontSize = points,
                                .ShowName = false}};
        source_.LayoutTables[kRunnerTable].SizeX = source_.LayoutTables[kRunnerTable].SizeY = 60;
        const CardLayout layout = PrepareLayout(source_);
        QImage page(400, 400, QImage::Format_RGB32);
        page.fill(ToQColor(kPaper));
        QPainter painter(&page);
        CardPainter(layout, model_).DrawDenmaPrint(painter, {0, 0, 62, 62}, RunnerCell(), scale);
        return Ink(page.copy(2, 2, 180, 180)).height();
    };
    EXPECT_GT(printed_height(30, 3.0), 70);
    const int as_twelve = printed_height(12, 2.0);
    EXPECT_EQ(printed_height(80, 2.0), as_twelve);
    EXPECT_EQ(printed_height(73, 2.0), as_twelve);
    EXPECT_GT(printed_height(72, 2.0), 70);
    EXPECT_LT(as_twelve, 30);
}

// A byte written downward grows faster with the scale than the upright pitch: a vertical text that fills its cell on
// the card is printed a size or more smaller where it would leave the cell, but no smaller than its byte on the card
// scaled, and a text with room keeps its size.
TEST_F(CardPainterTest, APrintedVerticalTextStaysInItsCell) {
    struct Case {
        int CellHeight;  // the text is 70 pixels long on the card
        double Scale;
        int Points;
        bool Within;
    };
    const Case cases[] = {
        {72, 1.91, 19, true}, {72, 2.55, 26, true}, {72, 3.19, 32, true},  {72, 3.5, 36, true},
        {90, 1.91, 21, true}, {90, 2.55, 28, true}, {60, 1.91, 19, false},
    };
    for (const Case& c : cases) {
        source_.LayoutItems = {{.Table = kRunnerTable,
                                .Code = "1Z01",
                                .Muki = CdeMuki::Vertical,
                                .Width = 14,
                                .Height = c.CellHeight,
                                .Prefix = "ABCDEFGHIJ",
                                .FontSize = 11,
                                .Bold = true,
                                .ShowName = false}};
        source_.LayoutTables[kRunnerTable].SizeY = c.CellHeight;
        const CardLayout layout = PrepareLayout(source_);
        const CardFormatter formatter(layout, model_);
        const QSize size(static_cast<int>(78 * c.Scale) + 1, static_cast<int>(c.CellHeight * c.Scale) + 1);
        const CellPlacement place(layout, RunnerCell(), GetInnerRect(RunnerCell(), size), c.Scale);
        const std::vector<PlacedText> texts = place.TextsOf(formatter.ItemsOf(RunnerCell()).front());
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Used->Spec().Points, c.Points) << c.CellHeight << " at " << c.Scale;
        EXPECT_EQ(place.Inner().contains(texts[0].Box), c.Within) << c.CellHeight << " at " << c.Scale;
    }
}

// Up to three signs in the order the code gives them, each in its circle or square; codes between and beyond the
// named ones give none.
TEST(HorseSymbols, ACodeGivesItsSignsInOrder) {
    using enum HorseSymbol;
    const std::pair<int, std::vector<HorseSymbol>> cases[] = {{1, {MaruChuu}},
                                                              {2, {KakuChuu}},
                                                              {12, {MaruChichi, MaruIchi, MaruChi}},
                                                              {15, {MaruSyou}},
                                                              {19, {MaruSyou, MaruChichi, MaruIchi}},
                                                              {21, {KakuChi}},
                                                              {26, {KakuGai}},
                                                              {27, {MaruChichi, KakuGai}},
                                                              {41, {MaruChichi, MaruGai, KakuChi}},
                                                              {0, {}},
                                                              {13, {}},
                                                              {14, {}},
                                                              {28, {}},
                                                              {39, {}},
                                                              {42, {}}};
    for (const auto& [code, symbols] : cases) EXPECT_EQ(GetHorseSymbols(code), symbols) << code;
}

}  // namespace
}  // namespace sorvan
