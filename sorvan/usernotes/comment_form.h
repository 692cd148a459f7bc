// The window in which the user writes a comment on each runner of a race.
#pragma once

#include "sorvan/windows/tool_window.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace sorvan {

class NoteList;

class TCommentForm : public ToolWindow {
public:
    explicit TCommentForm(const Services& services);

protected:
    // The race's line, and its runners' lines.
    void Load(const WindowContent& content) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool GB_CommentSaveClick();
    // Asks first, unless the user saves without asking. False when what was typed couldn't be saved.
    // Closing, a failed save without asking leads to the question.
    bool SaveIfWanted(bool closing = false);
    void ShowChanged();

    NoteList* SG_Comment;
    QToolButton* GB_CommentSave;
    QComboBox* BX_Template;
    QLabel* L_Race;
};

}  // namespace sorvan
