// The watched-horse window: the horses of a group with their latest races, the runs recorded for them, moving them
// between groups, and the groups' own settings.
#pragma once

#include "sorvan/usernotes/check_rows.h"
#include "sorvan/windows/tool_window.h"

class QComboBox;

namespace sorvan {

class TabStrip;
class WatchMenu;

class TCheckForm : public ToolWindow {
public:
    explicit TCheckForm(const Services& services);

    // The marked horses go to group 1-10, or off the list with kRemoveFromList.
    void MoveCheckHorses(int groupe);

protected:
    void Load(const WindowContent& content) override;

private:
    enum class Marks { Kept, Cleared };

    int Groupe() const;
    // The horse of the list's current row; none on the row that says the group is empty.
    const CheckRow* ChosenRow() const;
    void ShowGroupes();
    // The horse chosen stays chosen, where it was in view, while the group holds it; so do the marks, unless cleared.
    void SetCheckList(Marks marks);
    void SetResultList();
    void SG_CheckMouseDown(const GridMouse& mouse);
    void OpenHorse(int row);
    void GB_MoveClick();
    void GB_DeleteClick();
    void GB_GroupeClick();
    std::vector<Text> Marked() const;

    Lines results_;
    std::vector<CheckRow> rows_;
    std::vector<bool> marks_;

    QComboBox* BX_Groupe;
    StringGrid* SG_Check;
    TabStrip* SG_CheckTab;
    StringGrid* SG_Result;
    StringGrid* SG_GroupeResult;
    WatchMenu* PM_Check;
};

}  // namespace sorvan
