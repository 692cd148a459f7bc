#include "sorvanedit/window/property_form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/line_edit.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "sorvanedit/model/item_options.h"

namespace sorvanedit {

using namespace sorvan;

namespace {

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// The name of the page that holds a control.
QString PageOf(const QWidget* control) {
    for (const QWidget* parent = control->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (parent->objectName().startsWith("P_") && parent->objectName().endsWith("Edit")) return parent->objectName();
    }
    return {};
}

void Paint(QPushButton* button, Color color) {
    button->setStyleSheet(QString("background-color: %1").arg(ToQColor(color).name()));
}

}  // namespace

TOptionForm::TOptionForm(LayoutModel& model, SpaceMeasure measure, QWidget* parent)
    : QStackedWidget(parent), model_(model), measure_(std::move(measure)) {
    setObjectName("TOptionForm");
    addWidget(BuildKihonPage());
    addWidget(BuildTablePage());
    addWidget(BuildItemPage());
}

void TOptionForm::ApplyPageOf(const QWidget* control) {
    const QString page = PageOf(control);
    if (page == "P_KihonEdit") ApplyKihonPanel();
    if (page == "P_TableEdit") ApplyTablePanel();
    if (page == "P_ItemEdit") ApplyItemPanel();
}

LineEdit* TOptionForm::Edit(const char* name, int max_length) {
    auto* edit = new LineEdit;
    edit->setObjectName(name);
    edit->SetMaxBytes(max_length);
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { ApplyPageOf(edit); });
    return edit;
}

// A number that the page puts into an edit, as against one typed there.
void TOptionForm::ShowNumber(QLineEdit& edit, int value) {
    edit.setText(QString::number(value));
    edit.setProperty("shown", value);
}

// An edit of a number with arrows beside it that step it within their range.
QWidget* TOptionForm::Stepped(const char* name, int max_length, const char* arrows, int lowest, int highest, int step) {
    auto* pair = new QWidget;
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    LineEdit* edit = Edit(name, max_length);
    edit->SetHalfWidth(true);
    auto* stepper = new UpDown;
    stepper->setObjectName(arrows);
    stepper->SetRange(lowest, highest);
    stepper->SetIncrement(step);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance('0') * std::max(max_length, 3) + 12);
    layout->addWidget(edit);
    layout->addWidget(stepper);
    layout->addStretch();
    pair->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The arrows are usable when their edit is.
    edit->installEventFilter(this);
    edit->setProperty("stepper", QVariant::fromValue<QObject*>(stepper));
    connect(stepper, &UpDown::Clicked, this, [this, edit, stepper, step](Arrow arrow) {
        if (!panel_sync_on_) return;
        // A number beyond the range, as an item's edge can make its size, steps no further out, and back into it.
        constexpr int kAnyNumber = 1'000'000'000;
        const int now = TypedNumber(ToText(edit->text()), stepper->Min(), -kAnyNumber, kAnyNumber);
        const int lowest = stepper->Min();
        const int highest = stepper->Max();
        const int next = arrow == Arrow::Up ? (now >= highest ? now : std::clamp(now + step, lowest, highest))
                                            : (now <= lowest ? now : std::clamp(now - step, lowest, highest));
        if (next == now && edit->text() == QString::number(now)) return;
        ShowNumber(*edit, next);
        ApplyPageOf(edit);
    });
    return pair;
}

bool TOptionForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        if (auto* stepper = qobject_cast<QWidget*>(watched->property("stepper").value<QObject*>())) {
            stepper->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
        }
    }
    return QStackedWidget::eventFilter(watched, event);
}

QComboBox* TOptionForm::Choice(const char* name, std::initializer_list<const char*> texts) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const char* text : texts) box->addItem(Utf8(text));
    connect(box, &QComboBox::activated, this, [this, box] { ApplyPageOf(box); });
    return box;
}

QCheckBox* TOptionForm::Check(const char* name, const char* text) {
    auto* check = new QCheckBox(Utf8(text));
    check->setObjectName(name);
    connect(check, &QCheckBox::clicked, this, [this, check] { ApplyPageOf(check); });
    return check;
}

QPushButton* TOptionForm::ColorButton(const char* name, std::function<Color&()> field, std::function<void()> picked) {
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setFixedSize(48, 20);
    connect(button, &QPushButton::clicked, this, [this, field, picked] {
        if (!panel_sync_on_ || !model_.IsOpen()) return;
        Color& color = field();
        const QColor chosen = QColorDialog::getColor(ToQColor(color), this);
        if (chosen.isValid()) color = ToColor(chosen);
        if (picked) picked();
        // A cancelled pick counts as an edit too.
        model_.Modified = true;
        for (auto& [shown, read] : colors_) Paint(shown, read());
        Written();
    });
    colors_.emplace_back(button, std::move(field));
    return button;
}

namespace {

constexpr QSize kKihonPageSize{390, 342};
constexpr QSize kTablePageSize{408, 272};
constexpr int kItemPageWidth = 396;
constexpr int kTitleHeight = 20;
constexpr int kNameBoxHeight = 20;
// The flag panel: rows of switches and a row of choices, in two columns.
constexpr int kFlagRowHeight = 16;
constexpr int kChoiceHeight = 21;
constexpr int kFlagLeft = 8;
constexpr int kFlagColumn = 190;

// A page: its title in white on a coloured band, and below it a grid of labels and controls.
QGridLayout* MakePage(QWidget* page, const char* name, const char* title, QColor band) {
    page->setObjectName(name);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* heading = new QLabel(Utf8(title));
    heading->setFixedHeight(kTitleHeight);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAutoFillBackground(true);
    QPalette colors = heading->palette();
    colors.setColor(QPalette::Window, band);
    colors.setColor(QPalette::WindowText, Qt::white);
    heading->setPalette(colors);
    column->addWidget(heading);
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(8, 6, 8, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    column->addWidget(body);
    return grid;
}

// The rows share the page's height.
void SpreadRows(QGridLayout* grid) {
    for (int row = 0; row < grid->rowCount(); ++row) grid->setRowStretch(row, 1);
}

QLabel* Label(const char* text) {
    return new QLabel(Utf8(text));
}

// Controls side by side in one cell of a page's grid.
QWidget* Row(std::initializer_list<QWidget*> controls) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget* control : controls) layout->addWidget(control);
    layout->addStretch();
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return row;
}

}  // namespace

QWidget* TOptionForm::BuildKihonPage() {
    auto* page = new QWidget;
    QGridLayout* grid = MakePage(page, "P_KihonEdit", "  基本設定", QColor(0x1e, 0x7a, 0x3c));
    CdeHeader& h = model_.Data.LayoutHeader;
    const auto color = [this, &h](const char* name, Color CdeHeader::*field) {
        return ColorButton(name, [&h, field]() -> Color& { return h.*field; });
    };
    grid->addWidget(Label("フォント"), 0, 0);
    grid->addWidget(Choice("BX_FontName", {"ゴシック", "明朝"}), 0, 1);
    grid->addWidget(Label("基本サイズ"), 0, 2);
    grid->addWidget(Stepped("LE_KihonSize", 3, "UD_KihonSize", kLeastKihonSize, kMostKihonSize, 4), 0, 3);
    grid->addWidget(Label("項目名"), 1, 0);
    grid->addWidget(Choice("BX_KihonTitle", {"表示しない", "テーブル名を表示", "アイテム文字列を表示"}), 1, 1, 1, 3);
    grid->addWidget(Label("外枠の色"), 2, 0);
    grid->addWidget(Row({color("P_KihonSotowakuColor", &CdeHeader::SotowakuColor)}), 2, 1);
    grid->addWidget(Label("選択枠の色"), 2, 2);
    grid->addWidget(Row({color("P_KihonWakuColor", &CdeHeader::WakuColor)}), 2, 3);
    grid->addWidget(Label("選択枠の幅"), 3, 2);
    grid->addWidget(Stepped("LE_KihonWakuSize", 1, "UD_KihonWakuSize", 0, 4, 1), 3, 3);
    grid->addWidget(Label("背景"), 4, 0);
    grid->addWidget(Choice("BX_KihonGradation", {"単色で塗潰し", "横グラデーション", "縦グラデーション"}), 4, 1);
    grid->addWidget(Label("背景色"), 4, 2);
    grid->addWidget(
        Row({color("P_KihonBackColor1", &CdeHeader::BackColor1), color("P_KihonBackColor2", &CdeHeader::BackColor2)}),
        4, 3);
    grid->addWidget(Label("選択馬の背景"), 5, 0);
    grid->addWidget(Choice("BX_KihonSelectGradation", {"単色で塗潰し", "横グラデーション", "縦グラデーション"}), 5, 1);
    grid->addWidget(Label("選択馬の色"), 5, 2);
    grid->addWidget(Row({color("P_KihonSelectColor1", &CdeHeader::SelectColor1),
                         color("P_KihonSelectColor2", &CdeHeader::SelectColor2)}),
                    5, 3);
    grid->addWidget(Check("CB_SelectTouka", "選択馬の背景を透過"), 6, 1, 1, 3);
    grid->addWidget(Label("過去成績の数"), 7, 0);
    grid->addWidget(Stepped("LE_KihonKakoSeiseki", 3, "UD_KihonKakoSeiseki", 0, 127, 1), 7, 1);
    grid->addWidget(Label("過去成績の順"), 8, 0);
    grid->addWidget(Choice("BX_KihonKakoSeiseki", {"近走→過去の順に表示", "過去→近走の順に表示"}), 8, 1, 1, 3);
    grid->addWidget(Label("固定する列"), 9, 0);
    grid->addWidget(Stepped("LE_Scroll", 3, "UD_Scroll", 0, 0, 1), 9, 1);
    grid->addWidget(Label("並び順"), 9, 2);
    grid->addWidget(Choice("BX_Narabi", {"馬番", "着順", "単勝人気"}), 9, 3);
    SpreadRows(grid);
    return page;
}

QWidget* TOptionForm::BuildTablePage() {
    auto* page = new QWidget;
    QGridLayout* grid = MakePage(page, "P_TableEdit", "  テーブル設定", QColor(0xb0, 0x30, 0x30));
    const auto table = [this]() -> CdeTableRecord& { return model_.Table(std::max(table_, 0)); };
    grid->addWidget(Label("テーブル名"), 0, 0);
    grid->addWidget(Edit("E_TableName", 20), 0, 1, 1, 3);
    grid->addWidget(Label("文字の向き"), 1, 0);
    grid->addWidget(Choice("BX_TableMuki", {"横書き", "縦書き"}), 1, 1);
    grid->addWidget(Label("リンク"), 1, 2);
    grid->addWidget(Choice("BX_TableLink", {}), 1, 3);
    grid->addWidget(Label("幅"), 2, 0);
    grid->addWidget(Stepped("E_TableSizeX", 4, "UD_TableSizeX", kLeastTableSize, kMostTableSize, 4), 2, 1);
    grid->addWidget(Label("高さ"), 2, 2);
    grid->addWidget(Stepped("E_TableSizeY", 4, "UD_TableSizeY", kLeastTableSize, kMostTableSize, 4), 2, 3);
    grid->addWidget(Label("左右の余白"), 3, 0);
    grid->addWidget(Stepped("E_TableYohakuX", 2, "UD_TableYohakuX", 0, kMostYohaku, 1), 3, 1);
    grid->addWidget(Label("上下の余白"), 3, 2);
    grid->addWidget(Stepped("E_TableYohakuY", 2, "UD_TableYohakuY", 0, kMostYohaku, 1), 3, 3);
    grid->addWidget(Label("背景"), 4, 0);
    grid->addWidget(Choice("BX_TableGradation", {"単色で塗潰し", "横グラデーション", "縦グラデーション"}), 4, 1);
    grid->addWidget(Label("背景色"), 4, 2);
    grid->addWidget(Row({ColorButton("P_TableBackColor1", [table]() -> Color& { return table().BackColor1; }),
                         ColorButton("P_TableBackColor2", [table]() -> Color& { return table().BackColor2; })}),
                    4, 3);
    grid->addWidget(Row({Check("CB_TableVisible", "非表示"), Check("CB_TableSelect", "テーブル選択可"),
                         Check("CB_TableName", "項目名に表示")}),
                    5, 0, 1, 4);
    SpreadRows(grid);
    return page;
}

QWidget* TOptionForm::BuildItemPage() {
    auto* page = new QWidget;
    QGridLayout* grid = MakePage(page, "P_ItemEdit", "  アイテム設定", QColor(0x2a, 0x50, 0xa0));
    // The controls of every item keep their height, so that the flag panel always begins at the same place.
    grid->parentWidget()->setFixedHeight(kItemPageCommonHeight - kTitleHeight);
    const auto item = [this]() -> CdeItemRecord& { return model_.Item(model_.Selected.front()); };
    // The text and outline colours picked for the item are the next new item's too, as its font size is.
    const auto color = [this, &item](const char* name, Color CdeItemRecord::*field) {
        return ColorButton(
            name, [item, field]() -> Color& { return item().*field; },
            [this, item] {
                model_.LastFontColor = item().FontColor;
                model_.LastFuchiColor = item().FuchiColor;
            });
    };
    auto* sizes = Choice("BX_ItemFontSize", {});
    for (const int points : kFontSizes) sizes->addItem(QString::number(points));
    grid->addWidget(Label("文字サイズ"), 0, 0);
    grid->addWidget(Row({sizes, Check("CB_ItemBold", "太字")}), 0, 1);
    grid->addWidget(Label("文字色"), 0, 2);
    grid->addWidget(Row({color("P_ItemFontColor", &CdeItemRecord::FontColor)}), 0, 3);
    grid->addWidget(Check("CB_ItemFuchi", "縁取り"), 1, 0);
    grid->addWidget(Row({color("P_ItemFuchiColor", &CdeItemRecord::FuchiColor)}), 1, 1);
    grid->addWidget(Check("CB_ItemBox", "境界線"), 1, 2);
    grid->addWidget(Row({color("P_ItemBoxColor", &CdeItemRecord::BoxColor)}), 1, 3);
    grid->addWidget(Label("文字の向き"), 2, 0);
    grid->addWidget(Choice("BX_ItemMuki", {"横書き", "縦書き"}), 2, 1);
    grid->addWidget(Label("配置"), 2, 2);
    grid->addWidget(Choice("BX_STRPosition", {"左・上", "中央", "右・下"}), 2, 3);
    grid->addWidget(Label("X"), 3, 0);
    grid->addWidget(Stepped("E_ItemX", 4, "UD_ItemX", 0, kMostItemPlace, 2), 3, 1);
    grid->addWidget(Label("Y"), 3, 2);
    grid->addWidget(Stepped("E_ItemY", 4, "UD_ItemY", 0, kMostItemPlace, 2), 3, 3);
    grid->addWidget(Label("幅"), 4, 0);
    grid->addWidget(Stepped("E_ItemWidth", 3, "UD_ItemWidth", 0, kMostItemSize, 2), 4, 1);
    grid->addWidget(Label("高さ"), 4, 2);
    grid->addWidget(Stepped("E_ItemHeight", 3, "UD_ItemHeight", 0, kMostItemSize, 2), 4, 3);
    grid->addWidget(Label("文字数"), 5, 0);
    grid->addWidget(Stepped("E_ItemLength", 3, "UD_ItemLength", 0, 0, 1), 5, 1);
    grid->addWidget(Check("CB_Size", "サイズ自動"), 5, 2, 1, 2);
    grid->addWidget(Check("CB_ItemVisible", "文字を隠す"), 6, 0, 1, 2);
    grid->addWidget(Check("CB_ItemTouka", "背景透過"), 6, 2);
    grid->addWidget(Row({color("P_ItemBackColor", &CdeItemRecord::BackColor)}), 6, 3);
    grid->addWidget(Label("前の文字"), 7, 0);
    grid->addWidget(Edit("E_STR1", 10), 7, 1);
    grid->addWidget(Label("後の文字"), 7, 2);
    grid->addWidget(Edit("E_STR2", 10), 7, 3);
    grid->addWidget(Label("リンク"), 8, 0);
    grid->addWidget(Choice("BX_ItemLink", {}), 8, 1);
    SpreadRows(grid);
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    QCheckBox* name = Check("CB_ItemName", "項目名に表示");
    name->setFixedHeight(kNameBoxHeight);
    name->setContentsMargins(8, 0, 0, 0);
    column->addWidget(name);
    // The switches and choices of the item's code, placed for each code.
    auto* flags = new QWidget;
    flags->setObjectName("P_Flags");
    for (const char* box : {"CB_Flag1", "CB_Flag2", "CB_Flag3", "CB_Flag4"}) Check(box, "")->setParent(flags);
    for (const char* list : {"BX_Option1", "BX_Option2"}) Choice(list, {})->setParent(flags);
    column->addWidget(flags);
    column->addStretch();
    return page;
}

namespace {

// A value that the box doesn't offer, as a layout made elsewhere may hold, shows no entry and is kept until one is
// chosen.
template <class Value>
void TakeChoice(const QComboBox& box, Value& value) {
    if (box.currentIndex() >= 0) value = static_cast<Value>(box.currentIndex());
}

// The pages in the order they are added.
enum Page { kKihonPage, kTablePage, kItemPage };

// The links a table's records may open: the race information's only the race's result, an ordinary table's also the
// horse, a past-run table's also the past race's result and card.
int LinkCount(CdeTableKind kind) {
    switch (kind) {
        case CdeTableKind::RaceInfo: return static_cast<int>(CdeLink::RaceResult) + 1;
        case CdeTableKind::Ordinary: return static_cast<int>(CdeLink::Horse) + 1;
        default: return static_cast<int>(CdeLink::KakoCard) + 1;
    }
}

// The past runs' table and the ordinary ones are the card's lines, which run along the runners. A kind past them,
// as a damaged file may hold, is taken as one too.
bool IsLineTable(CdeTableKind kind) {
    return kind >= CdeTableKind::Kako;
}

}  // namespace

void TOptionForm::SetText(const char* name, const QString& text) {
    findChild<QLineEdit*>(name)->setText(text);
}

void TOptionForm::SetNumber(const char* name, int value) {
    ShowNumber(*findChild<QLineEdit*>(name), value);
}

void TOptionForm::SetIndex(const char* name, int index) {
    findChild<QComboBox*>(name)->setCurrentIndex(index);
}

void TOptionForm::SetCheck(const char* name, bool on) {
    findChild<QCheckBox*>(name)->setChecked(on);
}

void TOptionForm::FillLinks(const char* name, CdeTableKind kind) {
    auto* box = findChild<QComboBox*>(name);
    box->clear();
    const char* texts[] = {"なし", "レース成績", "競走馬", "過去レース成績", "過去レース出馬表"};
    for (int i = 0; i < LinkCount(kind); ++i) box->addItem(Utf8(texts[i]));
}

void TOptionForm::FillKihonPage() {
    const CdeHeader& h = model_.Data.LayoutHeader;
    SetIndex("BX_FontName", static_cast<int>(h.FontName));
    SetNumber("LE_KihonSize", h.TableSize);
    SetIndex("BX_KihonTitle", static_cast<int>(h.TitleMode));
    SetNumber("LE_KihonWakuSize", h.WakuSize);
    SetIndex("BX_KihonGradation", static_cast<int>(h.Gradation));
    SetIndex("BX_KihonSelectGradation", static_cast<int>(h.SelectGradation));
    SetNumber("LE_KihonKakoSeiseki", h.KakoCount);
    SetIndex("BX_KihonKakoSeiseki", static_cast<int>(h.KakoOrder));
    SetNumber("LE_Scroll", h.FixedCount);
    findChild<UpDown*>("UD_Scroll")->SetRange(0, model_.ScrollMaximum());
    SetIndex("BX_Narabi", static_cast<int>(h.Narabi));
    SetCheck("CB_SelectTouka", h.SelectTouka);
}

void TOptionForm::FillTablePage(int table) {
    const CdeTableRecord& t = model_.Table(table);
    const bool line_table = IsLineTable(t.Kind);
    SetText("E_TableName", ToQString(t.Name));
    findChild<QLineEdit*>("E_TableName")->setEnabled(t.Kind == CdeTableKind::Ordinary);
    SetIndex("BX_TableMuki", static_cast<int>(t.Muki));
    SetNumber("E_TableSizeX", t.SizeX);
    SetNumber("E_TableSizeY", t.SizeY);
    // A line's length follows the runners: only its breadth is the table's.
    findChild<QLineEdit*>("E_TableSizeX")->setEnabled(!(model_.Data.LayoutHeader.Tate && line_table));
    findChild<QLineEdit*>("E_TableSizeY")->setEnabled(model_.Data.LayoutHeader.Tate || !line_table);
    SetNumber("E_TableYohakuX", t.YohakuX);
    SetNumber("E_TableYohakuY", t.YohakuY);
    SetIndex("BX_TableGradation", static_cast<int>(t.Gradation));
    SetCheck("CB_TableVisible", !t.Visible);
    SetCheck("CB_TableSelect", line_table && t.Select);
    findChild<QCheckBox*>("CB_TableSelect")->setEnabled(line_table);
    SetCheck("CB_TableName", t.ShowName);
    findChild<QCheckBox*>("CB_TableName")->setVisible(line_table);
    FillLinks("BX_TableLink", t.Kind);
    SetIndex("BX_TableLink", static_cast<int>(t.Link));
}

void TOptionForm::FillItemPage(int table) {
    const CdeItemRecord& i = model_.Item(model_.Selected.front());
    const auto* found = std::ranges::find(kFontSizes, i.FontSize);
    SetIndex("BX_ItemFontSize", found == std::end(kFontSizes) ? -1 : static_cast<int>(found - std::begin(kFontSizes)));
    SetCheck("CB_ItemBold", i.Bold);
    SetCheck("CB_ItemFuchi", i.Fuchi);
    SetCheck("CB_ItemBox", i.Box);
    SetIndex("BX_ItemMuki", static_cast<int>(i.Muki));
    SetNumber("E_ItemX", i.X);
    SetNumber("E_ItemY", i.Y);
    SetNumber("E_ItemWidth", i.Width);
    SetNumber("E_ItemHeight", i.Height);
    findChild<QLineEdit*>("E_ItemWidth")->setEnabled(!i.AutoSize);
    findChild<QLineEdit*>("E_ItemHeight")->setEnabled(!i.AutoSize);
    SetNumber("E_ItemLength", i.Length);
    findChild<UpDown*>("UD_ItemLength")->SetRange(i.LengthMin, std::max(i.LengthMin, i.LengthMax));
    SetCheck("CB_Size", i.AutoSize);
    SetIndex("BX_STRPosition", static_cast<int>(i.Position));
    SetCheck("CB_ItemVisible", !i.Visible);
    SetCheck("CB_ItemTouka", i.Touka);
    SetText("E_STR1", ToQString(i.Prefix));
    SetText("E_STR2", ToQString(i.Suffix));
    findChild<QLineEdit*>("E_STR1")->setEnabled(!i.Code.StartsWith("1I"));
    findChild<QLineEdit*>("E_STR2")->setEnabled(!i.Code.StartsWith("1I"));
    SetCheck("CB_ItemName", i.ShowName);
    findChild<QCheckBox*>("CB_ItemName")->setVisible(i.Code == "1Z01");
    FillFlags(i);
    FillLinks("BX_ItemLink", model_.Table(table).Kind);
    SetIndex("BX_ItemLink", static_cast<int>(i.Link));
}

void TOptionForm::Fill(int table, bool item_page) {
    panel_sync_on_ = false;
    table_ = table;
    if (table < 0) {
        FillKihonPage();
        setCurrentIndex(kKihonPage);
    } else if (!item_page || model_.Selected.empty()) {
        FillTablePage(table);
        setCurrentIndex(kTablePage);
    } else {
        FillItemPage(table);
        setCurrentIndex(kItemPage);
    }
    if (model_.IsOpen()) {
        for (auto& [button, read] : colors_) {
            if (currentWidget()->isAncestorOf(button)) Paint(button, read());
        }
    }
    panel_sync_on_ = true;
    // The window takes the size of the page, which for an item depends on the switches of its code.
    if (currentIndex() == kKihonPage) {
        emit PageShown(kKihonPageSize);
    } else if (currentIndex() == kTablePage) {
        emit PageShown(kTablePageSize);
    } else {
        emit PageShown({kItemPageWidth, ItemPageHeight(model_.Item(model_.Selected.front()).Code)});
    }
}

void TOptionForm::FillFlags(const CdeItemRecord& item) {
    const ItemOptions options = SetItemOptions(item.Code);
    const char* names[] = {"CB_Flag1", "CB_Flag2", "CB_Flag3", "CB_Flag4"};
    for (std::size_t f = 0; f < 4; ++f) {
        auto* box = findChild<QCheckBox*>(names[f]);
        box->setText(ToQString(options.Flags[f]));
        box->setGeometry(kFlagLeft + static_cast<int>(f % 2) * kFlagColumn,
                         4 + static_cast<int>(f / 2) * kFlagRowHeight, kFlagColumn - 4, kFlagRowHeight);
        box->setVisible(!options.Flags[f].IsEmpty());
        box->setChecked(item.Flag[f] != 0);
    }
    // The choices go below the switches that are shown.
    int top = 4;
    if (!options.Flags[0].IsEmpty() || !options.Flags[1].IsEmpty()) top += kFlagRowHeight;
    if (!options.Flags[2].IsEmpty() || !options.Flags[3].IsEmpty()) top += kFlagRowHeight;
    if (top > 4) top += 1;
    const auto fill = [this, top](const char* name, int column, const std::vector<Text>& entries, int value) {
        auto* box = findChild<QComboBox*>(name);
        box->clear();
        for (const Text& entry : entries) box->addItem(ToQString(entry));
        box->setGeometry(kFlagLeft + column * kFlagColumn, top, kFlagColumn - 4, kChoiceHeight);
        box->setVisible(!entries.empty());
        if (!entries.empty()) box->setCurrentIndex(value >= 0 && value < box->count() ? value : 0);
    };
    fill("BX_Option1", 0, options.Option1, item.Option1);
    fill("BX_Option2", 1, options.Option2, item.Option2);
    auto* panel = findChild<QWidget*>("P_Flags");
    panel->setFixedHeight(options.PanelHeight());
    panel->setVisible(options.Any());
}

void TOptionForm::Written() {
    model_.Modified = true;
    emit Changed();
}

void TOptionForm::ApplyKihonPanel() {
    if (!panel_sync_on_ || !model_.IsOpen()) return;
    const auto text = [this](const char* name) { return ToText(findChild<QLineEdit*>(name)->text()); };
    const auto choice = [this](const char* name, auto& value) { TakeChoice(*findChild<QComboBox*>(name), value); };
    CdeHeader& h = model_.Data.LayoutHeader;
    choice("BX_FontName", h.FontName);
    choice("BX_KihonTitle", h.TitleMode);
    choice("BX_KihonGradation", h.Gradation);
    choice("BX_KihonSelectGradation", h.SelectGradation);
    choice("BX_Narabi", h.Narabi);
    h.SelectTouka = findChild<QCheckBox*>("CB_SelectTouka")->isChecked();
    choice("BX_KihonKakoSeiseki", h.KakoOrder);
    h.WakuSize = TypedNumber(text("LE_KihonWakuSize"), 0, 0, 4);
    h.KakoCount = TypedNumber(text("LE_KihonKakoSeiseki"), 10, 0, 127);
    // The arrows beside the fixed columns follow the past runs, so that they never step past what is stored.
    findChild<UpDown*>("UD_Scroll")->SetRange(0, model_.ScrollMaximum());
    h.FixedCount = TypedNumber(text("LE_Scroll"), 0, 0, model_.ScrollMaximum());
    model_.SetKihonSize(TypedNumber(text("LE_KihonSize"), 16, kLeastKihonSize, kMostKihonSize));
    Written();
}

void TOptionForm::ApplyTablePanel() {
    if (!panel_sync_on_ || table_ < 0 || table_ >= model_.TableCount()) return;
    const auto text = [this](const char* name) { return ToText(findChild<QLineEdit*>(name)->text()); };
    const auto choice = [this](const char* name, auto& value) { TakeChoice(*findChild<QComboBox*>(name), value); };
    const auto checked = [this](const char* name) { return findChild<QCheckBox*>(name)->isChecked(); };
    CdeTableRecord& t = model_.Table(table_);
    const Text name = LayoutModel::CleanTableName(t, text("E_TableName"));
    if (name != t.Name && !name.IsEmpty()) {
        t.Name = name;
        emit TableRenamed(table_);
    }
    choice("BX_TableMuki", t.Muki);
    choice("BX_TableLink", t.Link);
    choice("BX_TableGradation", t.Gradation);
    t.Visible = !checked("CB_TableVisible");
    if (findChild<QCheckBox*>("CB_TableSelect")->isEnabled()) t.Select = checked("CB_TableSelect");
    t.ShowName = checked("CB_TableName");
    t.SizeX = TypedNumber(text("E_TableSizeX"), 16, kLeastTableSize, kMostTableSize);
    t.SizeY = TypedNumber(text("E_TableSizeY"), 16, kLeastTableSize, kMostTableSize);
    t.YohakuX = TypedNumber(text("E_TableYohakuX"), 0, 0, kMostYohaku);
    t.YohakuY = TypedNumber(text("E_TableYohakuY"), 0, 0, kMostYohaku);
    Written();
}

void TOptionForm::ApplyItemPanel() {
    if (!panel_sync_on_ || model_.Selected.empty()) return;
    const auto text = [this](const char* name) { return ToText(findChild<QLineEdit*>(name)->text()); };
    const auto index = [this](const char* name) { return findChild<QComboBox*>(name)->currentIndex(); };
    const auto checked = [this](const char* name) { return findChild<QCheckBox*>(name)->isChecked(); };
    // Always the first selected item: the one the page was filled from.
    CdeItemRecord& i = model_.Item(model_.Selected.front());
    i.Fuchi = checked("CB_ItemFuchi");
    i.Box = checked("CB_ItemBox");
    i.Bold = checked("CB_ItemBold");
    i.AutoSize = checked("CB_Size");
    i.Touka = checked("CB_ItemTouka");
    i.ShowName = checked("CB_ItemName");
    const char* flags[] = {"CB_Flag1", "CB_Flag2", "CB_Flag3", "CB_Flag4"};
    // A switch keeps its byte unless the box says otherwise.
    for (std::size_t f = 0; f < 4; ++f) {
        if (checked(flags[f]) != (i.Flag[f] != 0)) i.Flag[f] = checked(flags[f]) ? 1 : 0;
    }
    // A choice that the code doesn't offer keeps its value.
    if (const int option = index("BX_Option1"); option >= 0) i.Option1 = option;
    if (const int option = index("BX_Option2"); option >= 0) i.Option2 = option;
    i.Visible = !checked("CB_ItemVisible");
    const auto choice = [this](const char* name, auto& value) { TakeChoice(*findChild<QComboBox*>(name), value); };
    choice("BX_ItemMuki", i.Muki);
    choice("BX_STRPosition", i.Position);
    choice("BX_ItemLink", i.Link);
    if (const int size = index("BX_ItemFontSize"); size >= 0) i.FontSize = kFontSizes[std::min(size, 15)];
    i.X = TypedNumber(text("E_ItemX"), 0, 0, kMostItemPlace);
    i.Y = TypedNumber(text("E_ItemY"), 0, 0, kMostItemPlace);
    // An edge drag, the fitting to a long text or a layout made elsewhere may make an item larger than the arrows go: a
    // size that the page shows as it stands, or as the page itself last put it there (to which an undo in the field
    // goes back), is kept, and only one typed is held to their range.
    const auto size = [&](const char* name, int now) {
        const QLineEdit* edit = findChild<QLineEdit*>(name);
        const Text typed = ToText(edit->text());
        for (const int kept : {now, edit->property("shown").toInt()}) {
            if (typed == Text::FromBytes(std::to_string(kept))) return kept;
        }
        return TypedNumber(typed, 0, 0, kMostItemSize);
    };
    i.Width = size("E_ItemWidth", i.Width);
    i.Height = size("E_ItemHeight", i.Height);
    i.Length = TypedNumber(text("E_ItemLength"), 0, i.LengthMin, std::max(i.LengthMin, i.LengthMax));
    i.Prefix = Text(LeftWholeCharacters(text("E_STR1"), 10));
    i.Suffix = Text(LeftWholeCharacters(text("E_STR2"), 10));
    findChild<QLineEdit*>("E_ItemWidth")->setEnabled(!i.AutoSize);
    findChild<QLineEdit*>("E_ItemHeight")->setEnabled(!i.AutoSize);
    model_.LastFontSize = i.FontSize;
    model_.LastBold = i.Bold;
    model_.LastFuchi = i.Fuchi;
    if (i.AutoSize) {
        model_.AutoFitItem(i, measure_);
        ShowNumber(*findChild<QLineEdit*>("E_ItemWidth"), i.Width);
        ShowNumber(*findChild<QLineEdit*>("E_ItemHeight"), i.Height);
    }
    Written();
}

}  // namespace sorvanedit
