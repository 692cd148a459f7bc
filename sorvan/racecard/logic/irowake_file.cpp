#include "sorvan/racecard/logic/irowake_file.h"

#include "common/records/race_line.h"
#include "platform/bytes.h"
#include "sorvan/racecard/data/card_facts.h"
#include "sorvan/racecard/logic/run_coloring.h"
#include "sorvan/store/store_paths.h"

namespace sorvan {
namespace {

constexpr int kPaddingBeforeMode = 3;

std::optional<IrowakeMode> ToMode(int number) {
    if (number < 0 || number >= kIrowakeModeCount) return std::nullopt;
    return static_cast<IrowakeMode>(number);
}

void ForEachMark(auto& marks, const auto& visit) {
    for (auto* table : {&marks.Selected, &marks.Class}) {
        for (auto& runs : *table) std::ranges::for_each(runs, visit);
    }
}

std::optional<Irowake> Decode(std::string_view bytes, bool not_tokubetu) {
    ByteReader reader(bytes);
    const bool saved_not_tokubetu = reader.Read<bool>();
    reader.ReadBytes(kPaddingBeforeMode);
    const std::optional<IrowakeMode> mode = ToMode(reader.Read<std::int32_t>());
    IrowakeMark marks;
    ForEachMark(marks, [&](std::uint8_t& mark) { mark = reader.Read<std::uint8_t>(); });
    if (reader.Failed() || !mode || saved_not_tokubetu != not_tokubetu) return std::nullopt;
    return Irowake{*mode, marks};
}

std::string Encode(const Irowake& coloring, bool not_tokubetu) {
    ByteWriter writer;
    writer.Write<bool>(not_tokubetu);
    writer.WriteText({}, kPaddingBeforeMode);
    writer.Write<std::int32_t>(static_cast<int>(coloring.Mode));
    ForEachMark(coloring.Mark, [&](std::uint8_t mark) { writer.Write<std::uint8_t>(mark); });
    return writer.Bytes();
}

}  // namespace

Irowake LoadIrowake(const AppState& state, const RaceCardModel& model) {
    const CheckedPath file = StorePaths(state.Roots).Fusen(RaceLine(model.RaLine).RaceKey());
    const std::string bytes = file ? ReadFile(*file).value_or("") : "";
    std::optional<Irowake> saved = Decode(bytes, NotTokubetu(model));
    if (!saved) return DefaultIrowake(state, model);
    SetIrowake(*saved, model, state.Settings);
    return *saved;
}

Irowake DefaultIrowake(const AppState& state, const RaceCardModel& model) {
    Irowake coloring{.Mode = ToMode(state.Settings.DenmaIro).value_or(IrowakeMode::Normal)};
    SetIrowake(coloring, model, state.Settings);
    return coloring;
}

void SaveIrowake(const Folders& roots, const RaceCardModel& model, const Irowake& coloring) {
    const CheckedPath file = StorePaths(roots).Fusen(RaceLine(model.RaLine).RaceKey());
    if (!file) return;
    if (coloring.Mode == IrowakeMode::Normal) {
        if (!RemoveFile(*file)) throw FileError(*file, "削除できません。");
    } else {
        SaveFile(*file, Encode(coloring, NotTokubetu(model)));
    }
}

}  // namespace sorvan
