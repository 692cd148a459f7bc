#include "sorvanedit/window/ikkatu_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace sorvanedit {

namespace {

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

TIkkatuForm::TIkkatuForm(bool items_selected, QWidget* parent) : QDialog(parent) {
    setObjectName("TIkkatuForm");
    setWindowTitle(Utf8("テーブル・アイテム一括設定"));
    auto* form = new QFormLayout(this);
    const auto row = [this, form](const char* tick, const char* text, QWidget* value) {
        auto* box = new QCheckBox(Utf8(text));
        box->setObjectName(tick);
        if (value != nullptr) {
            value->setEnabled(false);
            connect(box, &QCheckBox::toggled, value, &QWidget::setEnabled);
        }
        form->addRow(box, value);
    };
    const auto spin = [](const char* name, int lowest, int highest, int step, int value) {
        auto* edit = new QSpinBox;
        edit->setObjectName(name);
        edit->setRange(lowest, highest);
        edit->setSingleStep(step);
        edit->setValue(value);
        return edit;
    };
    const auto set = [](const char* name, const char* text) {
        auto* box = new QCheckBox(Utf8(text));
        box->setObjectName(name);
        return box;
    };
    row("CB_TableSize", "サイズ拡大/縮小（%）", spin("E_TableSize", 50, 200, 5, 100));
    row("CB_YohakuX", "余白左右", spin("E_YohakuX", 0, 32, 4, 0));
    row("CB_YohakuY", "余白上下", spin("E_YohakuY", 0, 32, 4, 0));
    row("CB_TableName", "項目名を表示", set("CB_TableNameSet", "表示する"));
    auto* selected = new QRadioButton(Utf8("選択アイテム"));
    selected->setObjectName("RB_SelectItem");
    auto* all = new QRadioButton(Utf8("全アイテム"));
    all->setObjectName("RB_AllItem");
    selected->setEnabled(items_selected);
    (items_selected ? selected : all)->setChecked(true);
    form->addRow(selected, all);
    row("CB_ItemSize", "位置・ｻｲｽﾞ拡大/縮小（%）", spin("E_ItemSize", 50, 200, 5, 100));
    auto* sizes = new QComboBox;
    sizes->setObjectName("BX_FontKotei");
    for (const int points : kFontSizes) sizes->addItem(QString::number(points));
    row("CB_FontKotei", "フォントサイズ（固定）", sizes);
    row("CB_FontZougen", "フォントサイズ（増減）", spin("E_FontZougen", -13, 13, 1, 0));
    row("CB_Bold", "フォント太字", set("CB_BoldSet", "設定する"));
    row("CB_Auto", "サイズ自動設定", set("CB_AutoSet", "設定する"));
    auto* buttons = new QDialogButtonBox;
    auto* ok = buttons->addButton(Utf8("設定変更"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("B_OK");
    auto* cancel = buttons->addButton(Utf8("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("B_Cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

BulkSettings TIkkatuForm::Settings() const {
    const auto ticked = [this](const char* name) { return findChild<QCheckBox*>(name)->isChecked(); };
    const auto number = [this](const char* name) { return findChild<QSpinBox*>(name)->value(); };
    BulkSettings settings;
    if (ticked("CB_TableSize")) settings.TablePercent = number("E_TableSize");
    if (ticked("CB_YohakuX")) settings.YohakuX = number("E_YohakuX");
    if (ticked("CB_YohakuY")) settings.YohakuY = number("E_YohakuY");
    if (ticked("CB_TableName")) settings.TableNameShow = ticked("CB_TableNameSet");
    settings.AllItems = findChild<QRadioButton*>("RB_AllItem")->isChecked();
    if (ticked("CB_ItemSize")) settings.ItemPercent = number("E_ItemSize");
    if (ticked("CB_FontKotei")) {
        settings.FontSize = kFontSizes[std::clamp(findChild<QComboBox*>("BX_FontKotei")->currentIndex(), 0, 15)];
    }
    if (ticked("CB_FontZougen")) settings.FontSteps = number("E_FontZougen");
    if (ticked("CB_Bold")) settings.Bold = ticked("CB_BoldSet");
    if (ticked("CB_Auto")) settings.AutoSize = ticked("CB_AutoSet");
    return settings;
}

}  // namespace sorvanedit
