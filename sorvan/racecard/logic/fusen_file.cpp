#include "sorvan/racecard/logic/fusen_file.h"

#include <utility>
#include <vector>

#include "sorvan/store/store_paths.h"

namespace sorvan {
namespace {

constexpr TextView kHeader = "FUSEN 1";
constexpr int kLargestSide = 4000;
constexpr int kFarthest = 100000;

Text BoxText(char kind, const OverlayBox& box) {
    return Format("{} {} {} {} {} {}", kind, static_cast<int>(box.Anchor.Area), box.Anchor.X, box.Anchor.Y, box.Width,
                  box.Height);
}

std::vector<int> Numbers(TextView line) {
    std::vector<int> numbers;
    int start = 3;
    for (int position = start; position <= line.Length() + 1; ++position) {
        if (position <= line.Length() && line.At(position) != ' ') continue;
        const TextView field = line.Field(start, position - start);
        const int number = field.ToInt(-kFarthest - 1);
        if (field.IsEmpty() || number < -kFarthest || number > kFarthest) return {};
        numbers.push_back(number);
        start = position + 1;
    }
    return numbers;
}

std::optional<OverlayBox> ParseBox(TextView line) {
    const std::vector<int> n = Numbers(line);
    if (n.size() != 5 || n[0] < 0 || n[0] > 2) return std::nullopt;
    if (n[3] <= 0 || n[4] <= 0 || n[3] > kLargestSide || n[4] > kLargestSide) return std::nullopt;
    return OverlayBox{{static_cast<OverlayArea>(n[0]), n[1], n[2]}, n[3], n[4]};
}

void RemovePicturesFrom(const StorePaths& paths, TextView race_key, TextView layout_name, std::size_t first) {
    for (int number = static_cast<int>(first); number < kAlbumCount; ++number) {
        if (const CheckedPath file = paths.FusenPicture(race_key, layout_name, number)) RemoveFile(*file);
    }
}

// The notes are saved with the pictures that they list: each new file waits under this name beside its old one until a
// list of them all is on the disk, beside the notes; from then on the save has happened, and the next load or save
// puts in place what a kill left waiting.
Path Waiting(const Path& file) {
    return Path(file).concat(".new");
}

Path SaveList(const Path& notes) {
    return Path(notes).concat(".lst");
}

void FinishSave(const Path& notes) {
    const Path list = SaveList(notes);
    if (!FileExists(list)) return;
    for (const Text& name : ReadLines(list)) {
        // Only a file beside the notes is put in place.
        const Path file = ToPath(name);
        if (file.empty() || file != file.filename() || file == "." || file == "..") continue;
        const Path target = notes.parent_path() / file;
        if (FileExists(Waiting(target))) RenameFile(Waiting(target), target);
    }
    SyncSavedFiles();
    if (!RemoveFile(list)) throw FileError(list, "削除できません。");
}

void SaveTogether(const Path& notes, const std::vector<std::pair<Path, std::string>>& files) {
    Lines names;
    try {
        for (const auto& [file, content] : files) {
            SaveFile(Waiting(file), content);
            names.push_back(ToText(file.filename()));
        }
        SaveLines(SaveList(notes), names);
    } catch (const FileError&) {
        for (const auto& entry : files) RemoveFile(Waiting(entry.first));
        throw;
    }
    FinishSave(notes);
}

}  // namespace

Lines EncodeFusen(const FusenSet& set) {
    Lines lines{kHeader};
    for (const FusenNote& note : set.Notes) {
        lines.push_back(BoxText('N', note.Box));
        Text line = ">";
        for (const char c : note.Note.Bytes()) {
            if (c == '\n') {
                lines.push_back(std::exchange(line, ">"));
            } else if (c != '\r') {
                line += c;
            }
        }
        lines.push_back(line);
    }
    for (const FusenPicture& picture : set.Pictures) lines.push_back(BoxText('P', picture.Box));
    return lines;
}

FusenSet DecodeFusen(const Lines& lines) {
    FusenSet set;
    if (lines.empty()) return set;
    if (lines.front() != kHeader) {
        set.Damaged = true;
        return set;
    }
    FusenNote* note = nullptr;
    bool first_line = true;
    for (std::size_t number = 1; number < lines.size(); ++number) {
        const Text& line = lines[number];
        if (line.StartsWith(">")) {
            if (note == nullptr) {
                set.Damaged = true;
                continue;
            }
            if (!std::exchange(first_line, false)) note->Note += "\n";
            note->Note += line.From(2);
            continue;
        }
        note = nullptr;
        const std::optional<OverlayBox> box = ParseBox(line);
        if (box && line.StartsWith("N ") && std::ssize(set.Notes) < kFusenCount) {
            note = &set.Notes.emplace_back(FusenNote{*box, {}});
            first_line = true;
        } else if (box && line.StartsWith("P ") && std::ssize(set.Pictures) < kAlbumCount) {
            set.Pictures.push_back({*box, {}});
        } else {
            set.Damaged = true;
        }
    }
    return set;
}

FusenSet LoadFusenFiles(const Folders& roots, TextView race_key, TextView layout_name) {
    const StorePaths paths(roots);
    const CheckedPath file = paths.FusenNotes(race_key, layout_name);
    if (!file) return {};
    FinishSave(*file);
    FusenSet set = DecodeFusen(ReadLines(*file));
    for (int number = 0; number < std::ssize(set.Pictures); ++number) {
        const CheckedPath picture = paths.FusenPicture(race_key, layout_name, number);
        set.Pictures[static_cast<std::size_t>(number)].Jpeg = ReadFile(*picture).value_or("");
    }
    std::erase_if(set.Pictures, [](const FusenPicture& picture) { return picture.Jpeg.empty(); });
    return set;
}

void SaveFusenFiles(const Folders& roots, TextView race_key, TextView layout_name, const FusenSet& set) {
    const StorePaths paths(roots);
    const CheckedPath file = paths.FusenNotes(race_key, layout_name);
    if (!file && set.IsEmpty()) return;
    if (!file) throw FileError(ToPath(layout_name), "このレイアウトの名前では、付箋メモを保存できません。");
    FinishSave(*file);
    if (set.IsEmpty()) {
        // Notes that stayed would come back with the race.
        if (!RemoveFile(*file)) throw FileError(*file, "削除できません。");
        return RemovePicturesFrom(paths, race_key, layout_name, 0);
    }
    // The pictures are numbered by their order, so a deletion moves the later ones: all are written before any takes
    // its place, or a failed write or a kill would leave the old list over pictures that have moved.
    std::vector<std::pair<Path, std::string>> files;
    for (int number = 0; number < std::ssize(set.Pictures); ++number) {
        Path picture = *paths.FusenPicture(race_key, layout_name, number);
        const std::string& jpeg = set.Pictures[static_cast<std::size_t>(number)].Jpeg;
        if (ReadFile(picture) != jpeg) files.emplace_back(std::move(picture), jpeg);
    }
    files.emplace_back(*file, JoinLines(EncodeFusen(set)));
    SaveTogether(*file, files);
    RemovePicturesFrom(paths, race_key, layout_name, set.Pictures.size());
}

}  // namespace sorvan
