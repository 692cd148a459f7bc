// The texts that the comment and memo windows offer for insertion.

#include <QGridLayout>

#include "platform/ui/message_box.h"
#include "sorvan/shell/settings/panels.h"

namespace sorvan {
namespace {

constexpr int kMaxTemplates = 50;
constexpr int kRowsShown = 16;

// Stands in the only row of an empty list.
TextView Placeholder() {
    return "新規テンプレート"_t;
}

class TemplatePanel : public SettingsPanel {
public:
    explicit TemplatePanel(const Services& services);
    bool Store() override;

private:
    void GB_TamplateAddClick();
    void GB_TemplateDeleteClick();

    Path file_;
    StringGrid* SG_Template = MakeSettingsGrid("SG_Template", {"コメント・メモ"}, {480});
};

TemplatePanel::TemplatePanel(const Services& services) : file_(services.State.Roots.UserFolder / "Template.dat") {
    setObjectName("P_Template");
    TGradationButton* add = MakeSettingsButton("GB_TamplateAdd", "追加"_t);
    TGradationButton* remove = MakeSettingsButton("GB_TemplateDelete", "削除"_t);
    auto* layout = new QGridLayout(this);
    layout->addWidget(SG_Template, 0, 0, 3, 1);
    layout->addWidget(add, 0, 1);
    layout->addWidget(remove, 1, 1);
    layout->setRowStretch(2, 1);

    Lines templates = ReadEditedLines(file_);
    if (templates.empty()) templates.emplace_back(Placeholder());
    SG_Template->SetRowCount(static_cast<int>(templates.size()) + 1);
    for (int row = 1; Text & text : templates) SG_Template->SetCell(0, row++, std::move(text));
    SG_Template->SetOuterHeight(kRowsShown * SG_Template->DefaultRowHeight() + 2 * SG_Template->frameWidth());
    SG_Template->SetEditable(true);
    SG_Template->SetPaintHook([this, look = services.Look()](const CellPaint& cell) {
        DrawSettingsCell(*SG_Template, cell, look, {.HighlightSelected = false});
    });
    SG_Template->SetSelectHook([this](GridCell cell) {
        if (SG_Template->Cell(0, cell.Row) == Placeholder()) SG_Template->SetCell(0, cell.Row, {});
        return true;
    });
    connect(SG_Template, &StringGrid::Clicked, SG_Template, &StringGrid::OpenEditor);
    connect(add, &QAbstractButton::clicked, this, &TemplatePanel::GB_TamplateAddClick);
    connect(remove, &QAbstractButton::clicked, this, &TemplatePanel::GB_TemplateDeleteClick);
}

void TemplatePanel::GB_TamplateAddClick() {
    const int row = SG_Template->RowCount();
    if (row > kMaxTemplates) return ShowMessage("これ以上、追加できません。"_t);
    SG_Template->SetRowCount(row + 1);
    SG_Template->SetCell(0, row, {});
    SG_Template->SetRow(row);
    SG_Template->OpenEditor();
}

void TemplatePanel::GB_TemplateDeleteClick() {
    const int last = SG_Template->RowCount() - 1;
    if (last == 1) return SG_Template->SetRowCells(1, {Placeholder()});
    for (int row = SG_Template->Row(); row < last; ++row) SG_Template->SetRowCells(row, SG_Template->RowCells(row + 1));
    SG_Template->SetRowCount(last);
}

bool TemplatePanel::Store() {
    Lines templates;
    for (int row = 1; row < SG_Template->RowCount(); ++row) {
        const Text& text = SG_Template->Cell(0, row);
        if (!text.Trim().IsEmpty() && text != Placeholder()) templates.push_back(text);
    }
    SaveLines(file_, templates);
    return true;
}

}  // namespace

SettingsPanel* MakeTemplatePanel(const Services& services) {
    return new TemplatePanel(services);
}

}  // namespace sorvan
