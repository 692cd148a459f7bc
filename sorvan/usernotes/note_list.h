// A list of a race's runners in which the user writes a note on each: the comment window's and the memo window's.
#pragma once

#include <QObject>

#include "platform/ui/string_grid.h"
#include "sorvan/usernotes/runner_notes.h"
#include "sorvan/windows/services.h"

class QComboBox;

namespace sorvan {

class NoteList : public QObject {
    Q_OBJECT

public:
    NoteList(const Services& services, const QString& name, TextView note_heading, QWidget* parent);

    StringGrid& Grid() const { return *grid_; }
    void ShowRows(std::vector<RunnerNoteRow> rows);
    // The note column's heading, for a list that holds one kind of note and then the other.
    void SetNoteHeading(TextView heading);
    // A note typed and then given back, by Escape or by typing it again, is no change.
    bool IsChanged() const { return !Notes().empty(); }
    // The notes that differ from those shown or last saved, of the runners that are stored: a note that another
    // window has written since is left as that window wrote it.
    std::vector<RunnerNote> Notes() const;
    // The notes given by Notes() are stored.
    void MarkSaved();
    // Before a save: a note typed here that another window has saved since it was shown is written over only when
    // the user says so; otherwise the other window's note is shown here and kept.
    void AskBeforeOverwriting(NoteKind kind);
    // Appends a text to the note of the current runner.
    void Insert(TextView text);
    // The box offers templates to insert: choosing one appends it to the note of the current runner, and leaves the
    // box ready for the next.
    void UseTemplateBox(QComboBox& box);
    // Fills the box with the user's templates.
    void OfferTemplates(QComboBox& box);

signals:
    void Changed();

private:
    // A row of a runner that is stored: only there can a note be typed or inserted.
    bool TakesNote(int row) const;

    const Services services_;
    StringGrid* grid_;
    std::vector<RunnerNoteRow> rows_;
};

// Headers, rules and the selection as all lists have them. The first `shown_bytes` of column 0 are shown, or all.
void UseListLook(StringGrid& grid, const Services& services, int shown_bytes = kWholeText);

// Asks, unless the user has chosen to save without asking or the session is ending. `save` reports its own failure and
// returns false then.
bool SaveIfWanted(const Options& settings, bool changed, TextView question, const std::function<bool()>& save);
// The same for a window that closes. A save made without asking that fails asks then, as it would have without that
// choice, so that a file that can't be written keeps nobody in the window: no leaves without saving.
bool SaveIfWantedOnClosing(const Options& settings, bool changed, TextView question, const std::function<bool()>& save);

}  // namespace sorvan
