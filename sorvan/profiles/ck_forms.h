// The jockeys and trainers: a list of all of one kind, and one person's profile with the results of the years.
#pragma once

#include "sorvan/windows/tool_window.h"

class QLabel;

namespace sorvan {

class StringGrid;

class TCKListForm : public ToolWindow {
public:
    explicit TCKListForm(const Services& services);

protected:
    void Load(const WindowContent& content) override;

private:
    void SG_CKListDrawCell(const CellPaint& cell) const;
    void SG_CKListMouseDown(const GridMouse& mouse);
    void OpenProfile(int row);
    void FitToColumns();

    Text Kind;  // "KS" or "CH"
    int SortColumn = -1;
    std::vector<bool> SortAscending;
    QLabel* L_Count;
    StringGrid* SG_CKList;
};

class TCKDataForm : public ToolWindow {
public:
    explicit TCKDataForm(const Services& services);

    Text ShownKey() const override { return Code; }

protected:
    void Load(const WindowContent& content) override;

private:
    void SG_CKDataDrawCell(const CellPaint& cell) const;

    Text Kind;
    Text Code;
    QLabel* L_Name;
    QLabel* L_Facts;
    StringGrid* SG_CKData;
};

}  // namespace sorvan
