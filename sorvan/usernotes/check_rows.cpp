#include "sorvan/usernotes/check_rows.h"

#include "common/text/code_names.h"
#include "common/text/dates.h"
#include "common/text/text_helpers.h"
#include "sorvan/store/check_list.h"

namespace sorvan {
namespace {

// A run without a place says why: scratched, excluded, pulled up or disqualified.
Text Place(int jyuni, int ijyou) {
    if (ijyou != 0 && jyuni == 0) {
        const Text name = GetIjyouName({0, ijyou}, Wording::Short);
        return name.Trim().IsEmpty() ? Text("除外"_t) : name;
    }
    return jyuni > 0 ? Format("{:2}", jyuni) : Text();
}

Text Latest(const CheckLine& horse) {
    const RaceKeyView key = horse.Key();
    if (key.Year().ToInt() == 0) return {};
    return Format("{} {}{} {}", SlashedDate(key), GetJyouName(key.JyouCode()), GetTrackName(horse.TrackCode()),
                  ZenkakuTrim(horse.RaceName()));
}

Text Coming(const CheckLine& horse) {
    Text coming;
    for (int index = 0; index < horse.RegistrationCount(); ++index) {
        const CheckRegistration race = horse.Registration(index);
        if (!coming.IsEmpty()) coming += " ";
        coming +=
            Format("{:2}/{:2} {}", race.Key().Month().ToInt(), race.Key().Day().ToInt(), ZenkakuTrim(race.Ryakusyo3()));
    }
    return coming;
}

Text Payout(TextView amount) {
    return amount.TrimLeft() == "*" ? Text() : Format("{:6}", amount.ToInt());
}

}  // namespace

std::vector<CheckRow> MakeCheckRows(const Lines& list, int groupe) {
    std::vector<CheckRow> rows;
    for (std::size_t number = 1; number < list.size(); ++number) {
        const CheckLine horse(list[number]);
        if (horse.Groupe() != groupe) continue;
        const bool ran = horse.Status() == RunStatus::Final;
        rows.push_back({Text(horse.UmaKey()),
                        {{},
                         ZenkakuTrim(horse.Bamei()),
                         GetSexName(horse.SexCode()),
                         ZenkakuTrim(horse.Syozoku()),
                         ZenkakuTrim(horse.ChokyosiRyakusyo()),
                         ZenkakuTrim(horse.SireName()),
                         ZenkakuTrim(horse.DamName()),
                         Latest(horse),
                         ran ? Place(horse.KakuteiJyuni(), horse.IjyouCode()) : Text(),
                         ran && horse.Ninki() > 0 ? Format("{:2}", horse.Ninki()) : Text(),
                         ZenkakuTrim(horse.KisyuRyakusyo()),
                         Coming(horse)}});
    }
    return rows;
}

std::vector<Lines> MakeResultRows(const Lines& results, TextView uma_key, int groupe) {
    std::vector<const Text*> chosen;
    for (const Text& line : results) {
        if (line.Length() < CheckResultLine::kLength) continue;
        const CheckResultLine run(line);
        if (uma_key.IsEmpty() ? run.Groupe() == groupe : run.UmaKey() == uma_key) chosen.push_back(&line);
    }
    std::ranges::stable_sort(chosen, [](const Text* a, const Text* b) {
        return CheckResultLine(*a).RaceKey() > CheckResultLine(*b).RaceKey();
    });
    std::vector<Lines> rows;
    for (const Text* line : chosen) {
        const CheckResultLine run(*line);
        const RaceKeyView key = run.Key();
        rows.push_back({SlashedDate(key), Format("{}{:2}R", GetJyouName(key.JyouCode()), key.RaceNum().ToInt()),
                        ZenkakuTrim(run.RaceLabel()), Format("{}{}", GetTrackName(run.TrackCode()), run.Kyori()),
                        ZenkakuTrim(run.Bamei()), run.Ninki() > 0 ? Format("{:2}", run.Ninki()) : Text(),
                        Place(run.KakuteiJyuni(), run.IjyouCode()), ZenkakuTrim(run.KisyuRyakusyo()),
                        Format("{}.{}", run.Futan() / 10, run.Futan() % 10), Payout(run.TanPay()),
                        Payout(run.FukuPay())});
    }
    return rows;
}

Lines ReadCheckResults(const StorePaths& paths) {
    const Path folder = paths.CheckList().parent_path();
    Lines names = GetFileList(folder, "CR????.dat");
    std::ranges::reverse(names);
    Lines results;
    for (const Text& name : names) {
        Lines year = ReadLines(folder / ToPath(name));
        results.insert(results.end(), std::make_move_iterator(year.begin()), std::make_move_iterator(year.end()));
    }
    return results;
}

MoveResult MoveCheckHorses(const StorePaths& paths, std::span<const Text> uma_keys, int groupe) {
    const Path file = paths.CheckList();
    Lines list = ReadLines(file);
    if (!IsCheckListSound(list)) return MoveResult::ListBroken;
    for (const Text& uma_key : uma_keys) {
        if (!SetCheckGroupe(list, groupe, uma_key)) return MoveResult::NotFound;
    }
    SaveLines(file, list);
    return MoveResult::Moved;
}

}  // namespace sorvan
