// The memo window of the race on the card: the race's memo, a note on each runner, and a runner's past races with
// what the user wrote on them. Its buttons stick notes onto the card.
#pragma once

#include "sorvan/store/note_files.h"
#include "sorvan/windows/tool_window.h"

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QToolButton;

namespace sorvan {

class NoteList;
class Panel;
class RaceCardScreen;
class StringGrid;

class TMemoForm : public ToolWindow {
public:
    TMemoForm(const Services& services, RaceCardScreen& screen);

    enum Kind { kMemo, kComment, kKakoMemo, kKakoComment };

protected:
    void Load(const WindowContent& content) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool GB_MemoSaveClick();
    // Closing, a failed save without asking leads to the question.
    bool SaveIfWanted(bool closing = false);
    // The race's memo or a runner's note differs from what was loaded or last saved.
    bool IsChanged() const;
    void BX_KindChange();
    void SetMemoList();
    void SetKakoList();
    void SG_MemoDblClick(const GridMouse& mouse);
    bool SG_MemoKeyDown(const QKeyEvent& key);
    void OpenPastRace(int row);
    void EnableButtons();
    bool CardShowsRace() const;
    // The kind of the notes that the runners' list holds; while past races are listed, it holds none.
    NoteKind ListedKind() const;

    RaceCardScreen& screen_;
    Text race_key_;
    Text race_memo_;  // as it was loaded or saved
    int kind_ = kMemo;

    QToolButton* GB_MemoSave;
    QToolButton* GB_AddFusen;
    QToolButton* GB_DeleteFusen;
    QComboBox* BX_Kind;
    QComboBox* BX_Uma;
    QComboBox* BX_Template;
    QLineEdit* E_RaceMemo;
    NoteList* SG_MemoUma;
    StringGrid* SG_Memo;
    Panel* P_Memo;
};

}  // namespace sorvan
