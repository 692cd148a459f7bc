#include "sorvan/store/note_files.h"

#include <map>

namespace sorvan {
namespace {

constexpr FieldSpan kRaceKey{1, kRaceKeyLength};
constexpr int kSeparator = kRaceKeyLength + 1;
constexpr FieldSpan kUmaKey{kSeparator + 1, kUmaKeyLength};

bool IsDigits(TextView text) {
    return std::ranges::all_of(text.Bytes(), [](char c) { return IsDigit(c); });
}

int CellCount(const Lines& lines) {
    return lines.empty() ? 0 : lines.front().Length() / kNoteKeyLength;
}

TextView CellAt(const Lines& lines, int cell) {
    return lines.front().View().Field(cell * kNoteKeyLength + 1, kNoteKeyLength);
}

std::optional<int> FindCell(const Lines& lines, TextView key) {
    for (int cell = 0, count = CellCount(lines); cell < count; ++cell) {
        if (CellAt(lines, cell) == key) return cell;
    }
    return std::nullopt;
}

Text OneLine(TextView note) {
    std::string bytes(note.Bytes());
    std::ranges::replace(bytes, '\r', ' ');
    std::ranges::replace(bytes, '\n', ' ');
    return Text::TakeBytes(std::move(bytes));
}

}  // namespace

Text NoteKey(TextView race_key, TextView uma_key) {
    return race_key + "_" + uma_key + "*";
}

TextView NoteRecordKind(NoteKind kind) {
    return kind == NoteKind::Comment ? TextView("CM") : TextView("MM");
}

bool IsNoteKey(TextView key) {
    return key.Length() == kNoteKeyLength && IsDigits(key.Field(kRaceKey)) && key.At(kSeparator) == '_' &&
           IsDigits(key.Field(kUmaKey)) && key.At(kNoteKeyLength) == '*';
}

CheckedPath NoteFile(const StorePaths& paths, NoteKind kind, TextView key) {
    return kind == NoteKind::Comment ? paths.Comments(key) : paths.Memos(key);
}

bool AreNoteLinesSound(const Lines& lines) {
    if (lines.empty()) return true;
    const int cells = CellCount(lines);
    if (lines.front().Length() % kNoteKeyLength != 0 || std::ssize(lines) != cells + 1) return false;
    for (int cell = 0; cell < cells; ++cell) {
        if (!lines[static_cast<std::size_t>(cell) + 1].StartsWith(CellAt(lines, cell))) return false;
    }
    return true;
}

Text FindNote(const Lines& lines, TextView key) {
    const std::optional<int> cell = FindCell(lines, key);
    if (!cell || static_cast<std::size_t>(*cell) + 1 >= lines.size()) return {};
    const Text& line = lines[static_cast<std::size_t>(*cell) + 1];
    return line.StartsWith(key) ? line.From(kNoteKeyLength + 1) : Text();
}

bool SetNote(Lines& lines, TextView key, TextView note) {
    if (!IsNoteKey(key) || !AreNoteLinesSound(lines)) return false;
    if (lines.empty()) lines.emplace_back();
    const std::optional<int> cell = FindCell(lines, key);
    if (note.IsEmpty()) {
        if (cell) {
            lines.front().Erase(*cell * kNoteKeyLength + 1, kNoteKeyLength);
            lines.erase(lines.begin() + *cell + 1);
        }
    } else if (cell) {
        lines[static_cast<std::size_t>(*cell) + 1] = key + OneLine(note);
    } else {
        lines.front() += key;
        lines.push_back(key + OneLine(note));
    }
    return true;
}

void SaveNotes(const StorePaths& paths, NoteKind kind, std::span<const RunnerNote> notes) {
    std::map<Path, std::vector<const RunnerNote*>> by_file;
    for (const RunnerNote& note : notes) {
        const CheckedPath file = IsNoteKey(note.Key) ? NoteFile(paths, kind, note.Key) : std::nullopt;
        if (!file) throw FileError(ToPath(note.Key), "メモ・コメントの見出しが正しくありません。");
        by_file[*file].push_back(&note);
    }
    for (const auto& [file, file_notes] : by_file) {
        Lines lines = ReadLines(file);
        for (const RunnerNote* note : file_notes) {
            if (!SetNote(lines, note->Key, note->Note)) throw FileError(file, "ファイルの内容が正しくありません。");
        }
        SaveLines(file, lines);
    }
}

void SaveNote(const StorePaths& paths, NoteKind kind, TextView key, TextView note) {
    const RunnerNote one{key, note};
    SaveNotes(paths, kind, {&one, 1});
}

}  // namespace sorvan
