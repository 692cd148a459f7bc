#include "sorvan/profiles/data/kyoudai.h"

#include "common/text/code_names.h"
#include "common/text/text_helpers.h"
#include "sorvan/profiles/data/uma_info.h"
#include "sorvan/store/horse_index.h"
#include "sorvan/store/jouken.h"

namespace sorvan {
namespace {

using namespace kyoudai_column;

// The columns of a year's index that hold the ids and the dams' breeding numbers.
constexpr horse_index::Column kSearched[] = {horse_index::kKey, horse_index::PedigreeColumn(Ancestor::Dam)};
constexpr CellLayout kIdCells = CellLayout::OfKeys(10);
constexpr CellLayout kDamCells = CellLayout::OfKeys(8);

bool IsKnown(TextView hansyoku_num) {
    return hansyoku_num.Length() == 8 && hansyoku_num.ToInt() != 0;
}

Lines RowOf(HorseLine horse, TextView today) {
    Lines cells(kCount + 1);
    const int age = today.Number(1, 4) - horse.UmaKey().Number(1, 4);
    const bool active = IsActiveHorse(horse);
    int runs = 0;
    for (int slot = 0; slot < ChakuKaisu::kPlaceCount; ++slot) runs += horse.ChakuSogo().Count(slot);
    cells[kBamei] = ZenkakuTrim(horse.Bamei());
    cells[kSexAge] = GetSexName(horse.SexCode()) + ZenkakuNumber(age);
    cells[kSire] = ZenkakuTrim(horse.AncestorName(Ancestor::Sire));
    cells[kDam] = ZenkakuTrim(horse.AncestorName(Ancestor::Dam));
    const int tozai = horse.TozaiCode();
    const TextView home = tozai == 1 ? "(美)"_t : tozai == 2 ? "(栗)"_t : "(他)"_t;
    cells[kTrainer] = home + ZenkakuTrim(horse.ChokyosiRyakusyo());
    cells[kSeiseki] = PadSpace(Pad::Left, 3, IntToText(runs)) + "戦"_t +
                      PadSpace(Pad::Left, 2, IntToText(horse.ChakuSogo().Count(0))) + "勝"_t;
    if (active) {
        const HorseCareer career{.Age = age, .Earnings = horse.RuikeiSyoukin(4).Left(7).ToInt(), .Runs = runs};
        cells[kClass] = GetJouken(career).From(2);
    }
    cells[kGeneki] = active ? "現"_t : "抹"_t;
    cells[kUpdated] = FormatSlashDate(horse.MakeDate());
    cells[kUmaKey] = horse.UmaKey();
    return cells;
}

}  // namespace

Lines GetKyoudaiHeadings() {
    return {"馬名"_t, "性齢"_t, "父馬名"_t, "母馬名"_t, "調教師名"_t, "成績"_t, "クラス"_t, "現"_t, "更新日"_t};
}

std::vector<Lines> FindKyoudai(const DataStore& store, HorseLine horse, TextView today) {
    const TextView dam = horse.HansyokuNum(Ancestor::Dam);
    if (!IsKnown(dam)) return {};
    const CheckedPath own_index = store.Paths().HorseIndex(horse.UmaKey());
    if (!own_index) return {};

    Lines ids;
    for (const Text& year : GetFileList(own_index->parent_path().parent_path())) {
        if (year.Length() != 4 || year.ToInt(-1) < 0) continue;
        const Lines columns = horse_index::ReadColumns(store, store.Paths().HorseIndex(year + "000000"), kSearched);
        if (columns.empty()) continue;
        const TextView dams = columns[1];
        for (int cell = 0; cell * kDamCells.Width < dams.Length(); ++cell) {
            if (dams.Field(cell * kDamCells.Width + 1, 8) != dam) continue;
            const TextView id = columns[0].View().Field(cell * kIdCells.Width + 1, 10);
            if (id.Length() == 10 && id != horse.UmaKey()) ids.push_back(id);
        }
    }
    std::ranges::sort(ids, std::greater<>());
    std::vector<Lines> rows;
    for (const Text& id : ids) {
        // An index written before a pedigree was corrected may still list the horse under its former dam.
        const Text line = store.GetRecord("UM", id);
        if (!line.IsEmpty() && HorseLine(line).HansyokuNum(Ancestor::Dam) == dam)
            rows.push_back(RowOf(HorseLine(line), today));
    }
    return rows;
}

}  // namespace sorvan
