#include "sorvan/usernotes/note_list.h"

#include <QComboBox>

#include <algorithm>

#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

enum Column { kUmaban, kBamei, kChakujun, kNote, kColumnCount };

}  // namespace

NoteList::NoteList(const Services& services, const QString& name, TextView note_heading, QWidget* parent)
    : QObject(parent), services_(services), grid_(new StringGrid(parent)) {
    SetUpList(*grid_, name, {"馬番"_t, "馬名"_t, "着"_t, note_heading}, services);
    grid_->SetSelectionMode(GridSelection::Cell);
    grid_->SetFixedCols(0);
    SetColumnBytes(*grid_, services, {5, 19, 4, 60});  // in the order of Column
    FillWithLastColumn(*grid_, grid_->fontMetrics().horizontalAdvance('0') * 30);
    grid_->SetEditable(true);
    UseListLook(*grid_, services);
    // Only the note is the user's to write; a click elsewhere on a row moves to its note.
    grid_->SetSelectHook([this](GridCell cell) {
        if (cell.Col != kNote) {
            grid_->SetCurrent({kNote, cell.Row});
            return false;
        }
        return TakesNote(cell.Row);
    });
    connect(grid_, &StringGrid::Clicked, grid_, [this](GridCell cell) {
        if (cell.Col == kNote && !services_.State.IsBusy()) grid_->OpenEditor();
    });
    connect(grid_, &StringGrid::CellEdited, this, [this](GridCell cell) {
        if (cell.Col == kNote) emit Changed();
    });
}

void NoteList::SetNoteHeading(TextView heading) {
    grid_->SetCell(kNote, 0, heading);
}

bool NoteList::TakesNote(int row) const {
    return row >= 1 && row <= std::ssize(rows_) && !rows_[static_cast<std::size_t>(row - 1)].Key.IsEmpty();
}

void NoteList::ShowRows(std::vector<RunnerNoteRow> rows) {
    grid_->CloseEditor();
    rows_ = std::move(rows);
    std::vector<Lines> cells;
    for (const RunnerNoteRow& note : rows_) cells.push_back({note.Umaban, note.Bamei, note.Chakujun, note.Note});
    ShowListRows(*grid_, std::move(cells));
    // A runner without a key takes no note, so what is typed must never land in its row: the first that takes one is
    // current, and without any there is nothing to type in.
    const auto keyed = std::ranges::find_if(rows_, [](const RunnerNoteRow& note) { return !note.Key.IsEmpty(); });
    grid_->SetEditable(keyed != rows_.end());
    const int first = keyed == rows_.end() ? 1 : static_cast<int>(keyed - rows_.begin()) + 1;
    if (!rows_.empty()) grid_->SetCurrent({kNote, first});
}

std::vector<RunnerNote> NoteList::Notes() const {
    std::vector<RunnerNote> notes;
    for (int row = 1; const RunnerNoteRow& note : rows_) {
        const Text& typed = grid_->Cell(kNote, row++);
        if (!note.Key.IsEmpty() && typed != note.Note) notes.push_back({note.Key, typed});
    }
    return notes;
}

void NoteList::MarkSaved() {
    for (int row = 1; RunnerNoteRow & note : rows_) note.Note = grid_->Cell(kNote, row++);
}

void NoteList::AskBeforeOverwriting(NoteKind kind) {
    for (int row = 1; RunnerNoteRow & note : rows_) {
        const int at = row++;
        const Text typed = grid_->Cell(kNote, at);
        if (note.Key.IsEmpty() || typed == note.Note) continue;
        const Text stored = services_.Store.GetRecord(NoteRecordKind(kind), note.Key);
        if (stored == note.Note || stored == typed) continue;
        const Text question = Format("{}番 {}の{}は、他のウインドウで変更されています。\n\n{}\n\n上書きしますか？",
                                     note.Umaban.Trim(), note.Bamei, NoteKindName(kind), stored);
        if (!AskYesNo(question, Answer::No)) grid_->SetCell(kNote, at, stored);
        note.Note = stored;
    }
}

void NoteList::Insert(TextView text) {
    const int row = grid_->Row();
    if (!TakesNote(row)) return;
    grid_->CloseEditor();
    grid_->SetCell(kNote, row, grid_->Cell(kNote, row) + text);
    emit Changed();
}

void NoteList::UseTemplateBox(QComboBox& box) {
    box.setToolTip(ToQString("テンプレートを挿入"_t));
    connect(&box, &QComboBox::activated, this, [this, &box](int index) {
        if (!services_.State.IsBusy()) Insert(ToText(box.itemText(index)));
        box.setCurrentIndex(-1);
    });
}

void NoteList::OfferTemplates(QComboBox& box) {
    box.clear();
    for (const Text& line : ReadTemplates(services_.State.Roots)) box.addItem(ToQString(line));
    box.setEnabled(box.count() > 0);
    box.setCurrentIndex(-1);
    box.setPlaceholderText(ToQString("テンプレート"_t));
}

void UseListLook(StringGrid& grid, const Services& services, int shown_bytes) {
    grid.SetPaintHook([&grid, look = services.Look(), shown_bytes](const CellPaint& cell) {
        DrawGridCell(grid, cell, look, {.TextMode = cell.Col == 0 && !cell.Fixed ? shown_bytes : kWholeText});
        DrawListRules(grid, cell);
    });
}

bool SaveIfWanted(const Options& settings, bool changed, TextView question, const std::function<bool()>& save) {
    if (!changed) return true;
    if (!settings.AutoSave && !AskToSave(question)) return true;
    return save();
}

bool SaveIfWantedOnClosing(const Options& settings, bool changed, TextView question,
                           const std::function<bool()>& save) {
    if (!changed || (settings.AutoSave && save())) return true;
    return !AskToSave(question) || save();
}

}  // namespace sorvan
