#include "sorvanedit/window/ikkatu_form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <optional>

#include "platform/ui/qt_text.h"

namespace sorvanedit {

using namespace sorvan;

namespace {

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Takes full-width digits and minus, as an input method gives them, as half-width. What it gives is what the edit
// shows: a number out of its range becomes the nearest that it takes, and an edit without a number gives none, rather
// than the number it held before.
class NumberBox : public QSpinBox {
public:
    NumberBox() { setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue); }

    std::optional<int> Typed() {
        if (std::ranges::none_of(cleanText(), [](QChar c) { return c.isDigit(); })) return std::nullopt;
        interpretText();
        return value();
    }

protected:
    QValidator::State validate(QString& input, int& position) const override {
        input = input.normalized(QString::NormalizationForm_KC);
        return QSpinBox::validate(input, position);
    }
};

constexpr int kLeastPercent = 50;
constexpr int kMostPercent = 200;
constexpr int kPercentStep = 5;
constexpr int kYohakuStep = 4;
constexpr int kMostFontSteps = 13;
constexpr QSize kColorPanelSize{40, 20};

// Controls side by side, enabled together.
QWidget* Beside(std::initializer_list<QWidget*> controls) {
    auto* group = new QWidget;
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control : controls) layout->addWidget(control);
    layout->addStretch();
    return group;
}

// A setting's row: the tick that says the setting is to be applied, beside its value, which only the tick enables.
void AddTickedRow(QFormLayout& form, const char* tick, const char* text, QWidget* value) {
    auto* box = new QCheckBox(Utf8(text));
    box->setObjectName(tick);
    if (value != nullptr) {
        value->setEnabled(false);
        QObject::connect(box, &QCheckBox::toggled, value, &QWidget::setEnabled);
    }
    form.addRow(box, value);
}

NumberBox* MakeNumberBox(const char* name, int lowest, int highest, int step, int value) {
    auto* edit = new NumberBox;
    edit->setObjectName(name);
    edit->setRange(lowest, highest);
    edit->setSingleStep(step);
    edit->setValue(value);
    return edit;
}

NumberBox* MakePercentBox(const char* name) {
    return MakeNumberBox(name, kLeastPercent, kMostPercent, kPercentStep, 100);
}

// The value of an on-or-off setting.
QCheckBox* MakeSwitch(const char* name, const char* text) {
    auto* box = new QCheckBox(Utf8(text));
    box->setObjectName(name);
    return box;
}

// In the order of CdeGradation.
QComboBox* MakeFillChoice(const char* name) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    for (const char* text : {"単色で塗潰し", "横グラデーション", "縦グラデーション"}) list->addItem(Utf8(text));
    return list;
}

QComboBox* MakeFontSizeChoice(const char* name) {
    auto* sizes = new QComboBox;
    sizes->setObjectName(name);
    for (const int points : kFontSizes) sizes->addItem(QString::number(points));
    return sizes;
}

}  // namespace

TIkkatuForm::TIkkatuForm(bool items_selected, QWidget* parent) : QDialog(parent) {
    setObjectName("TIkkatuForm");
    setWindowTitle(Utf8("テーブル・アイテム一括設定"));
    auto* form = new QFormLayout(this);
    AddTableRows(*form);
    AddItemChoice(*form, items_selected);
    AddItemRows(*form);
    AddButtons(*form);
}

// What is applied to every table.
void TIkkatuForm::AddTableRows(QFormLayout& form) {
    AddTickedRow(form, "CB_TableSize", "サイズ拡大/縮小（%）", MakePercentBox("E_TableSize"));
    AddTickedRow(form, "CB_YohakuX", "余白左右", MakeNumberBox("E_YohakuX", 0, kMostYohaku, kYohakuStep, 0));
    AddTickedRow(form, "CB_YohakuY", "余白上下", MakeNumberBox("E_YohakuY", 0, kMostYohaku, kYohakuStep, 0));
    AddTickedRow(form, "CB_TableBackColor", "背景色",
                 Beside({ColorPanel("P_TableBackColor1", kWhite), ColorPanel("P_TableBackColor2", kWhite),
                         MakeFillChoice("BX_TableGradation")}));
    AddTickedRow(form, "CB_TableName", "項目名を表示", MakeSwitch("CB_TableNameSet", "表示する"));
}

// The items that the rows below apply to: the selected ones, offered only where there are any, or all.
void TIkkatuForm::AddItemChoice(QFormLayout& form, bool items_selected) {
    auto* selected = new QRadioButton(Utf8("選択アイテム"));
    selected->setObjectName("RB_SelectItem");
    auto* all = new QRadioButton(Utf8("全アイテム"));
    all->setObjectName("RB_AllItem");
    selected->setEnabled(items_selected);
    (items_selected ? selected : all)->setChecked(true);
    form.addRow(selected, all);
}

void TIkkatuForm::AddItemRows(QFormLayout& form) {
    AddTickedRow(form, "CB_ItemSize", "位置・ｻｲｽﾞ拡大/縮小（%）", MakePercentBox("E_ItemSize"));
    AddTickedRow(form, "CB_FontKotei", "フォントサイズ（固定）", MakeFontSizeChoice("BX_FontKotei"));
    AddTickedRow(form, "CB_FontZougen", "フォントサイズ（増減）",
                 MakeNumberBox("E_FontZougen", -kMostFontSteps, kMostFontSteps, 1, 0));
    AddTickedRow(form, "CB_FontColor", "フォント色", Beside({ColorPanel("P_FontColor", kBlack)}));
    AddTickedRow(form, "CB_Bold", "フォント太字", MakeSwitch("CB_BoldSet", "設定する"));
    AddTickedRow(form, "CB_Fuchi", "フォント縁取り",
                 Beside({MakeSwitch("CB_FuchiSet", "設定する"), ColorPanel("P_FuchiColor", kBlack)}));
    AddTickedRow(form, "CB_Box", "境界線",
                 Beside({MakeSwitch("CB_BoxSet", "設定する"), ColorPanel("P_BoxColor", kBlack)}));
    AddTickedRow(form, "CB_Auto", "サイズ自動設定", MakeSwitch("CB_AutoSet", "設定する"));
    AddTickedRow(form, "CB_ItemBackColor", "背景色",
                 Beside({ColorPanel("P_ItemBackColor", kWhite), MakeSwitch("CB_ItemTouka", "背景透過")}));
}

void TIkkatuForm::AddButtons(QFormLayout& form) {
    auto* buttons = new QDialogButtonBox;
    auto* ok = buttons->addButton(Utf8("設定変更"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("B_OK");
    auto* cancel = buttons->addButton(Utf8("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("B_Cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form.addRow(buttons);
}

QPushButton* TIkkatuForm::ColorPanel(const char* name, Color color) {
    auto* panel = new QPushButton;
    panel->setObjectName(name);
    panel->setFixedSize(kColorPanelSize);
    const auto show = [panel](Color shown) {
        panel->setProperty("color", static_cast<uint>(shown));
        panel->setStyleSheet(QString("background-color: %1").arg(ToQColor(shown).name()));
    };
    show(color);
    connect(panel, &QPushButton::clicked, this, [this, panel, show] {
        const QColor chosen = QColorDialog::getColor(ToQColor(PanelColor(panel->objectName().toUtf8())), this);
        if (chosen.isValid()) show(ToColor(chosen));
    });
    return panel;
}

Color TIkkatuForm::PanelColor(const char* name) const {
    return Color{findChild<QPushButton*>(name)->property("color").toUInt()};
}

BulkSettings TIkkatuForm::Settings() const {
    const auto ticked = [this](const char* name) { return findChild<QCheckBox*>(name)->isChecked(); };
    const auto number = [this](const char* name) {
        return static_cast<NumberBox*>(findChild<QSpinBox*>(name))->Typed();
    };
    BulkSettings settings;
    if (ticked("CB_TableSize")) settings.TablePercent = number("E_TableSize");
    if (ticked("CB_YohakuX")) settings.YohakuX = number("E_YohakuX");
    if (ticked("CB_YohakuY")) settings.YohakuY = number("E_YohakuY");
    if (ticked("CB_TableBackColor")) {
        const int fill = std::clamp(findChild<QComboBox*>("BX_TableGradation")->currentIndex(), 0, 2);
        settings.TableBack = {PanelColor("P_TableBackColor1"), PanelColor("P_TableBackColor2"),
                              static_cast<CdeGradation>(fill)};
    }
    if (ticked("CB_TableName")) settings.TableNameShow = ticked("CB_TableNameSet");
    settings.AllItems = findChild<QRadioButton*>("RB_AllItem")->isChecked();
    if (ticked("CB_ItemSize")) settings.ItemPercent = number("E_ItemSize");
    if (ticked("CB_FontKotei")) {
        settings.FontSize = kFontSizes[std::clamp(findChild<QComboBox*>("BX_FontKotei")->currentIndex(), 0, 15)];
    }
    if (ticked("CB_FontZougen")) settings.FontSteps = number("E_FontZougen");
    if (ticked("CB_FontColor")) settings.FontColor = PanelColor("P_FontColor");
    if (ticked("CB_Bold")) settings.Bold = ticked("CB_BoldSet");
    if (ticked("CB_Fuchi")) settings.Fuchi = BulkLine{ticked("CB_FuchiSet"), PanelColor("P_FuchiColor")};
    if (ticked("CB_Box")) settings.Box = BulkLine{ticked("CB_BoxSet"), PanelColor("P_BoxColor")};
    if (ticked("CB_Auto")) settings.AutoSize = ticked("CB_AutoSet");
    if (ticked("CB_ItemBackColor")) {
        settings.ItemBack = ItemBackground{PanelColor("P_ItemBackColor"), ticked("CB_ItemTouka")};
    }
    return settings;
}

}  // namespace sorvanedit
