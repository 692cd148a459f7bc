// The page of the display colours.

#include <QKeyEvent>

#include "common/text/code_names.h"
#include "platform/ui/canvas.h"
#include "platform/ui/qt_text.h"
#include "sorvan/shell/settings/option_pages.h"
#include "sorvan/shell/settings/settings_panel.h"
#include "sorvan/windows/small_services.h"

namespace sorvan {
namespace {

constexpr int kBrightnessStep = 16;

struct ColorGroup {
    Text Caption;
    Lines Names;
};

// Their rows are the colours of ColorsInOrder, one after the other.
std::vector<ColorGroup> ColorGroups() {
    Lines same_race{"同一レースマスク色"};
    for (int n = 1; n <= 20; ++n) same_race.push_back(Format("同一レース背景色{:2}", n));
    Lines courses{"芝", "ダート", "障害", "同競馬場"};
    for (const TextView course : ChuoJyouNames()) courses.push_back(course + "競馬場"_t);
    courses.insert(courses.end(), {"その他の競馬場", "直線平坦", "直線坂", "同距離", "近距離", "別距離"});
    return {
        {"基本色", {"グリッド選択色", "1着背景色", "2着背景色", "3着背景色", "出馬表 コメント有"}},
        {"出馬表 色分け１", same_race},
        {"出馬表 色分け２", courses},
        {"出馬表 色分け３",
         {"同クラス", "上クラス", "下クラス", "牝馬限定", "その他限定", "混合", "逃げ", "先行", "差し", "追込",
          "良馬場", "稍重馬場", "重馬場", "不良馬場"}},
        {"出馬表 色分け４",
         {"1着 1.0秒以上", "1着 0.5～0.9秒", "1着 0.0～0.4秒", "0.0秒差", "0.1秒差", "0.2秒差", "0.3秒差", "0.4秒差",
          "0.5秒差", "0.6秒差", "0.7秒差", "0.8秒差", "0.9秒差", "1.0～1.4秒差", "1.5～1.9秒差", "2.0秒差以上"}},
    };
}

std::vector<Color*> ColorsInOrder(Options& options) {
    std::vector<Color*> colors;
    for (Color& color : options.CheckColor) colors.push_back(&color);
    colors.push_back(&options.DenmaCommentColor);
    for (Color& color : options.ColorTable) colors.push_back(&color);
    return colors;
}

Color Brightened(Color color, int step) {
    const auto moved = [step](int channel) { return std::clamp(channel + step, 0, 255); };
    return Rgb(moved(RedOf(color)), moved(GreenOf(color)), moved(BlueOf(color)));
}

class ColorEditor : public QWidget {
public:
    ColorEditor(const Services& services, Options& work);

private:
    Color& ColorOfRow(int row) const { return *ColorWork.at(first_ + row - 1); }
    void BX_ColorChange(int group);
    void SG_ColorClick(int row);
    void GB_ColorPlusClick(int step);
    void DrawCell(const CellPaint& cell) const;

    const Services services_;
    const std::vector<ColorGroup> groups_ = ColorGroups();
    const std::vector<Color*> ColorWork;
    std::size_t first_ = 0;
    StringGrid* SG_Color = MakeSettingsGrid("SG_Color", {"設定名", "色"}, {128, 40});
};

ColorEditor::ColorEditor(const Services& services, Options& work)
    : services_(services), ColorWork(ColorsInOrder(work)) {
    auto* groups = MakeNamed<QComboBox>("BX_Color");
    for (const ColorGroup& group : groups_) groups->addItem(ToQString(group.Caption));
    TGradationButton* plus = MakeSettingsButton("GB_ColorPlus", "明るくする"_t);
    TGradationButton* minus = MakeSettingsButton("GB_ColorMinus", "暗くする"_t);
    minus->setFixedSize(plus->sizeHint());

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(groups, 0, 0);
    layout->addWidget(SG_Color, 1, 0, 3, 1);
    layout->addWidget(plus, 1, 1);
    layout->addWidget(minus, 2, 1);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(2, 1);

    SG_Color->SetSelectionMode(GridSelection::Row);
    SG_Color->SetPaintHook([this](const CellPaint& cell) { DrawCell(cell); });
    SG_Color->SetKeyHook([this](const QKeyEvent& key) {
        if (key.key() == Qt::Key_Space) SG_ColorClick(SG_Color->Row());
        return key.key() == Qt::Key_Space;
    });
    connect(SG_Color, &StringGrid::MouseReleased, this, [this](const GridMouse& mouse) {
        if (mouse.Button == Qt::LeftButton && SG_Color->IsData(mouse.Cell)) SG_ColorClick(mouse.Cell.Row);
    });
    connect(groups, &QComboBox::activated, this, &ColorEditor::BX_ColorChange);
    connect(plus, &QAbstractButton::clicked, this, [this] { GB_ColorPlusClick(kBrightnessStep); });
    connect(minus, &QAbstractButton::clicked, this, [this] { GB_ColorPlusClick(-kBrightnessStep); });
    BX_ColorChange(0);
}

void ColorEditor::BX_ColorChange(int group) {
    first_ = 0;
    for (int before = 0; before < group; ++before) first_ += groups_[before].Names.size();
    const Lines& names = groups_[group].Names;
    SG_Color->SetRowCount(static_cast<int>(names.size()) + 1);
    for (int row = 1; const Text& name : names) SG_Color->SetCell(0, row++, name);
    SG_Color->SetRow(1);
}

void ColorEditor::SG_ColorClick(int row) {
    ColorOfRow(row) = ChooseColor(*this, services_.State, ColorOfRow(row)).value_or(ColorOfRow(row));
    SG_Color->RepaintRow(row);
}

void ColorEditor::GB_ColorPlusClick(int step) {
    for (int row = 1; row < SG_Color->RowCount(); ++row) ColorOfRow(row) = Brightened(ColorOfRow(row), step);
    SG_Color->Repaint();
}

void ColorEditor::DrawCell(const CellPaint& cell) const {
    if (cell.Fixed || cell.Col == 0) return DrawSettingsCell(*SG_Color, cell, services_.Look());
    const QRect sample = cell.Rect.adjusted(2, 2, -2, -2);
    FillRect(cell.Painter, cell.Rect, kWhite);
    FillRect(cell.Painter, sample, ColorOfRow(cell.Row));
    FrameRect(cell.Painter, sample, kBlack);
}

}  // namespace

void BuildColorPage(const OptionPage& page) {
    page.Left.addWidget(new ColorEditor(page.Shared, page.Work), 1);
}

}  // namespace sorvan
