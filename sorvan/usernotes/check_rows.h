// What the watched-horse window lists: the horses of a group, the runs recorded for them, and the moves between
// groups.
#pragma once

#include <span>

#include "sorvan/store/check_line.h"
#include "sorvan/store/store_paths.h"

namespace sorvan {

// A run of a watched horse as the download recorded it, viewed in place.
class CheckResultLine : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr int kLength = 94;
    TextView RaceKey() const { return line_.Field(1, kRaceKeyLength); }
    RaceKeyView Key() const { return RaceKeyView(RaceKey()); }
    TextView UmaKey() const { return line_.Field(17, kUmaKeyLength); }
    int Groupe() const { return line_.Number(27, 2); }
    TextView Bamei() const { return line_.Field(29, 18); }
    TextView RaceLabel() const { return line_.Field(47, 6); }
    int TrackCode() const { return line_.Number(53, 2); }
    int Kyori() const { return line_.Number(55, 4); }
    int Ninki() const { return line_.Number(59, 2); }
    int IjyouCode() const { return line_.Number(61, 1); }
    int KakuteiJyuni() const { return line_.Number(64, 2); }
    TextView KisyuRyakusyo() const { return line_.Field(66, 8); }
    int Futan() const { return line_.Number(74, 3); }
    TextView TanPay() const { return line_.Field(77, 6); }  // "     *" before the payouts
    TextView FukuPay() const { return line_.Field(83, 6); }
    int Tousu() const { return line_.Number(89, 2); }
    int Odds() const { return line_.Number(91, 4); }  // in tenths
};

enum CheckColumn {
    kCheckMark,
    kCheckBamei,
    kCheckSex,
    kCheckSyozoku,
    kCheckTrainer,
    kCheckSire,
    kCheckDam,
    kCheckLatest,
    kCheckChakujun,
    kCheckNinki,
    kCheckKisyu,
    kCheckNext,
    kCheckColumnCount
};

struct CheckRow {
    Text UmaKey;
    Lines Cells;  // by CheckColumn; the mark is left to the window
};

// The horses of group 1-10, in the order of the file.
std::vector<CheckRow> MakeCheckRows(const Lines& list, int groupe);
// The runs recorded for the horse, or for all horses of the group when the horse is empty; newest first.
std::vector<Lines> MakeResultRows(const Lines& results, TextView uma_key, int groupe);
// Every year's file of recorded runs, newest year first. Throws FileError.
Lines ReadCheckResults(const StorePaths& paths);

enum class MoveResult { Moved, ListBroken, NotFound };
// Moves the horses to group 1-10, or removes them with kRemoveFromList, and saves the file. Nothing is saved when the
// file is out of step or a horse isn't found. Throws FileError.
MoveResult MoveCheckHorses(const StorePaths& paths, std::span<const Text> uma_keys, int groupe);

}  // namespace sorvan
