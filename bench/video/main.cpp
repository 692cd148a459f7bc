// video-strip: one update of the running-position strip over 18 runners, against drawing their numbers once each
// in the strip's outlined font.

#include <QPainter>

#include "bench/window_harness.h"
#include "common/controls/cell_text.h"
#include "common/text/text_helpers.h"
#include "sorvan/media/video/position_strip.h"
#include "tests/support/card_lines.h"

namespace sorvan {
namespace {

constexpr int kRounds = 2001;
constexpr int kRunners = 18;
constexpr TextView kRaceKey = "2024060905030811";

// A mile at Tokyo, its eighteen runners a neck apart all the way.
VideoRace MileRace() {
    Text order;
    for (int umaban = 1; umaban <= kRunners; ++umaban) {
        if (umaban > 1) order += ',';
        order += IntToText(umaban);
    }
    VideoRace race;
    race.RaceLine = card_lines::Race(kRaceKey, {{RaceLine::kTorokuTousu, "18"},
                                                {RaceLine::kLapTimes, PadZero(Pad::Left, 75, 0)},
                                                {{891, 24}, "125110115118120116117120"},
                                                {{982, 1}, "3"},
                                                {{984, 70}, PadSpace(Pad::Right, 70, order)},
                                                {{982 + 72, 1}, "4"},
                                                {{984 + 72, 70}, PadSpace(Pad::Right, 70, order)}});
    for (int umaban = 1; umaban <= kRunners; ++umaban) {
        const Text time = IntToText(1330 + umaban);
        race.Slots.push_back(
            {.Line = card_lines::Runner(kRaceKey, "20200" + PadZero(Pad::Left, 5, umaban),
                                        {{RunnerLine::kWakuban, IntToText((umaban + 1) / 2)},
                                         {RunnerLine::kUmaban, PadZero(Pad::Left, 2, umaban)},
                                         {RunnerLine::kNyusenJyuni, PadZero(Pad::Left, 2, umaban)},
                                         {RunnerLine::kKakuteiJyuni, PadZero(Pad::Left, 2, umaban)},
                                         {RunnerLine::kTime, time},
                                         {RunnerLine::kChakusaCode, umaban == 1 ? Text("   ") : Text("K  ")},
                                         {RunnerLine::kHaronTimeL3, "340"}}),
             .Marked = umaban % 3 == 0});
    }
    return race;
}

Comparison MeasureStrip() {
    Options options;
    const std::unique_ptr<PositionStrip> strip = PositionStrip::Prepare(MileRace(), options);
    if (!strip) throw std::runtime_error("the race has no strip");
    // Into the straight, where the field is spread.
    const StripTick tick{.Position = "01:20", .Highlighted = 4};
    if (!strip->Tick(tick)) throw std::runtime_error("the strip drew nothing");
    const Job update{[&] { strip->Tick(tick); }};

    QImage plain(kStripWidth, PositionStrip::kHeight, QImage::Format_RGB32);
    const FontSpec font{.Points = 12};
    const Job texts{[&] {
        plain.fill(Qt::black);
        QPainter painter(&plain);
        for (int umaban = 1; umaban <= kRunners; ++umaban) {
            DrawOutlineText(painter, {umaban * 15, (umaban % 3) * 10}, MaruNumber(umaban), font, {kWhite, kBlack});
        }
    }};
    return Compare(update, texts, kRounds);
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    return sorvan::RunWindowBenchmarks(argc, argv, {{"video-strip", 2, sorvan::MeasureStrip}});
}
