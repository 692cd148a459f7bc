// The horse window: a header, a strip of pages (detail and pedigree, comments, training, siblings and ten
// aggregations) and the horse's whole record, also as it stood before any of its races.
#pragma once

#include "sorvan/profiles/data/shukei_keys.h"
#include "sorvan/profiles/data/uma_info.h"
#include "sorvan/profiles/data/uma_record.h"
#include "sorvan/profiles/data/uma_shukei.h"
#include "sorvan/windows/tool_window.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QStackedLayout;
class QToolButton;

namespace sorvan {

class HanroGrid;
class StringGrid;
class TabStrip;
class WatchMenu;

class TUmaForm : public ToolWindow {
public:
    explicit TUmaForm(const Services& services);

    Text ShownKey() const override { return UmaKey; }
    UmaPage Page() const;

protected:
    void Load(const WindowContent& content) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void BuildAllPages() override;

private:
    void BuildToolbar();
    void BuildPages();
    // The pages behind the detail panel, each built when it is first needed.
    StringGrid& ShukeiPage();
    StringGrid& KyoudaiPage();
    HanroGrid& HanroPage();
    StringGrid& CommentPage();
    // The detail panel and the pages behind it, one shown at a time.
    QStackedLayout& Pages() const;
    void AddPage(QWidget& page);
    void SetUpGrid(StringGrid& grid, const QString& name, const Lines& headings, int rows);
    void FitWindow();

    void SetDates(HorseLine horse);
    int FirstPage() const;
    void SetUmaInfo();
    void SetUmaSeiseki();
    void SetUmaShukei(UmaPage page);
    void SetKyoudai();
    void SetHanro();
    void SetUmaComment();
    // Unsaved comments are saved, when the user wants them, before they would be lost. False when they couldn't be
    // saved: they stay then. Closing, a save without asking that fails leads to the question, whose no closes without
    // them.
    bool OfferCommentSave(bool closing = false);
    bool GB_CommentSaveClick();
    void BX_TemplateChange();
    void SG_UmaCommentEdited(GridCell cell);
    void ShowPanel(UmaPage page);

    bool SG_UmaTabSelectCell(int page);
    void SwitchPage(int page);
    void BX_DateChange();
    void SB_CheckClick();
    void SB_AlbumClick();
    void SG_UmaSeisekiMouseDown(const GridMouse& mouse);
    void OpenCell(GridCell cell, Qt::KeyboardModifiers modifiers);
    void SG_UmaShukeiMouseDown(const GridMouse& mouse);
    void SG_KyoudaiMouseDown(const GridMouse& mouse);
    void OpenSibling(int row);

    Text UmaData;
    Text UmaKey;
    Lines RaceList;
    UmaRows Rows;  // of every run, made once for the horse
    bool CommentChanged = false;
    DateChoices Dates;
    std::array<bool, uma_column::kCount> SortAscending{};
    int SortColumn = -1;
    std::array<bool, shukei_column::kCount> ShukeiSortAscending{};
    int ShukeiSortColumn = -1;

    QWidget* GP_UmaMenu;
    QToolButton* SB_Check;
    QToolButton* SB_Album;
    QComboBox* BX_HanroKikan;
    QCheckBox* BB_HanroSaisoku;
    QAbstractButton* GB_CommentSave;
    QComboBox* BX_Template;
    QComboBox* BX_Date;
    StringGrid* SG_UmaInfo;
    TabStrip* SG_UmaTab;
    QWidget* P_Main;
    QLabel* L_Main;
    QWidget* P_Uma;
    StringGrid* SG_UmaShousai;
    StringGrid* SG_Kettou1;
    StringGrid* SG_Kettou2;
    StringGrid* SG_Kettou3;
    StringGrid* SG_UmaShukei = nullptr;
    StringGrid* SG_Kyoudai = nullptr;
    HanroGrid* SG_Hanro = nullptr;
    StringGrid* SG_UmaComment = nullptr;
    StringGrid* SG_UmaSeiseki;
    WatchMenu* PM_Check = nullptr;  // made at the first click
};

}  // namespace sorvan
