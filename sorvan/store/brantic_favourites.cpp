#include "sorvan/store/brantic_favourites.h"

#include "sorvan/store/check_line_builder.h"
#include "sorvan/store/check_list.h"

namespace sorvan {
namespace {

// Positions in a line of Brantic's favourites.
constexpr FieldSpan kUmaKey{1, 10};
constexpr FieldSpan kBamei{11, 18};
constexpr FieldSpan kRaceDate{144, 8};
constexpr FieldSpan kRaceKey{144, 16};
constexpr int kFlag = 162;
constexpr char kRetired = '5';

}  // namespace

FavouritesImport ImportBranticFavourites(const DataStore& store, const Path& brantic_folder) {
    FavouritesImport result;
    const Path file = brantic_folder / "Data" / "User" / "List.dat";
    if (!FileExists(file)) return result;
    result.Found = true;
    const Path check_file = store.Paths().CheckList();
    Lines list = ReadLines(check_file);
    const Lines favourites = ReadLines(file);
    for (std::size_t n = 1; n < favourites.size(); ++n) {
        // A full or damaged list stops the import before a line is looked at.
        if (const std::optional<AddResult> refusal = RefusalOfAnyHorse(list)) {
            if (*refusal == AddResult::ListBroken) {
                result.BadData = true;
                return result;
            }
            result.LimitReached = true;
            break;
        }
        const TextView line = favourites[n];
        if (line.Length() >= kFlag && line.At(kFlag) == kRetired) continue;
        const NewCheckHorse horse{.Groupe = 1,
                                  .UmaKey = line.Field(kUmaKey),
                                  .Bamei = line.Field(kBamei),
                                  .RaceKey = line.Number(kRaceDate) != 0 ? Text(line.Field(kRaceKey)) : Text()};
        if (horse.UmaKey.Length() != kUmaKey.Length) continue;
        if (AddCheckLine(list, CheckLine(MakeCheckHorseLine(store, horse))) == AddResult::Added) ++result.Converted;
    }
    if (result.Converted > 0) SaveLines(check_file, list);
    return result;
}

}  // namespace sorvan
