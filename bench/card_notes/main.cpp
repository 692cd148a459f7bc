// Opening a race card that holds 20 sticky notes and 10 pictures, against opening the same card without them.

#include "bench/window_harness.h"
#include "platform/jpeg/jpeg_image.h"
#include "sorvan/racecard/fusen_board.h"
#include "sorvan/racecard/race_card_screen.h"
#include "tests/support/running_program.h"
#include "tests/support/sample_store.h"

namespace sorvan {
namespace {

constexpr QSize kScreen{1920, 1080};
constexpr TextView kRace = "2025113005050811";  // 18 runners
constexpr int kRounds = 31;

std::string Photograph(int seed) {
    QImage image(240, 160, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * seed) % 256, (y * 3) % 256, (x + y) % 256));
    }
    return EncodeJpeg(ToRgbImage(image), 75).Bytes;
}

FusenSet FullBoard() {
    FusenSet set;
    for (int i = 0; i < kFusenCount; ++i) {
        const OverlayAnchor anchor{OverlayArea::Denma, 40 + 60 * (i % 10), 60 + 120 * (i / 10)};
        set.Notes.push_back({{anchor, 170, 90}, Format("メモ{}\n先行して粘る。次走も注意。", i + 1)});
    }
    for (int i = 0; i < kAlbumCount; ++i) {
        set.Pictures.push_back({{{OverlayArea::Denma, 30 + 90 * i, 400}, 240, 160}, Photograph(i + 1)});
    }
    return set;
}

class NotesOnCard {
public:
    NotesOnCard() {
        FillSampleStore(program_.Home.Root());
        program_.Start();
        program_.State().Settings.AutoDownload = false;
        program_.State().SetupDate.Clear();
        program_.Main().resize(kScreen);
        program_.ClickRace(kRace);
        layout_ = program_.Find<RaceCardScreen>("P_DenmaBack").Notes().LayoutName();
        program_.Command("MI_Nittei");
    }

    // The same race, with its notes put in place or taken away before each round.
    Job Opening(bool with_notes) {
        return {[this] { program_.ClickRace(kRace); },
                [this, with_notes] {
                    program_.Command("MI_Nittei");
                    SaveFusenFiles(program_.State().Roots, kRace, layout_, with_notes ? board_ : FusenSet());
                }};
    }

    void Check() {
        Opening(true).Prepare();
        Opening(true).Run();
        const FusenBoard& notes = program_.Find<RaceCardScreen>("P_DenmaBack").Notes();
        if (notes.UsedNotes() != kFusenCount || notes.UsedPictures() != kAlbumCount)
            throw std::runtime_error("The notes didn't come onto the card");
    }

private:
    RunningProgram program_;
    Text layout_;
    FusenSet board_ = FullBoard();
};

Comparison MeasureNotes() {
    NotesOnCard card;
    card.Check();
    return Compare(card.Opening(true), card.Opening(false), kRounds);
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    using namespace sorvan;
    return RunWindowBenchmarks(argc, argv, {{"card-notes", 1.3, MeasureNotes}});
}
