// The reference-race page's saved filter sets: the list, loading, saving and deleting.
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/line_edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/racecard_panels/data/sankou_templates.h"
#include "sorvan/racecard_panels/sankou_page.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/small_services.h"

namespace sorvan {
namespace {

Text NewTemplate() {
    return Text::FromUtf8("新規参考レース設定");
}

// A new set's name is only typed. Qt's box would take Enter to list the name as if the set were saved, or to load the
// saved set of that name over the filters, and would fill in a saved name while a new one is typed, which the save
// would then overwrite.
class TypedNameOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* box = qobject_cast<QComboBox*>(watched);
        if (box == nullptr || !box->isEditable() || event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

// The name is typed into the program's own edit, which refuses what the file name could not keep.
void MakeNameEditable(QComboBox& box) {
    if (!box.isEditable()) box.setLineEdit(new LineEdit(&box));
    box.setCompleter(nullptr);
}

}  // namespace

void SankouPage::ConnectTemplates() {
    BX_SankouList->setObjectName("BX_SankouList");
    BX_SankouList->installEventFilter(new TypedNameOnly(BX_SankouList));
    GB_SankouDelete->setEnabled(false);
    ConnectChoice(*BX_SankouList, services_.State, [this] { BX_SankouListChange(); });
    connect(GB_SankouSave, &QPushButton::clicked, this, [this] {
        if (!services_.State.IsBusy()) GB_SankouSaveClick();
    });
    connect(GB_SankouDelete, &QPushButton::clicked, this, [this] {
        if (!services_.State.IsBusy()) GB_SankouDeleteClick();
    });
    // Typing a new name leaves no saved template chosen.
    connect(BX_SankouList, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (BX_SankouList->currentIndex() <= 0 || text != BX_SankouList->itemText(BX_SankouList->currentIndex())) {
            GB_SankouDelete->setEnabled(false);
        }
    });
}

void SankouPage::SetSankouList(TextView name) {
    BX_SankouList->clear();
    BX_SankouList->addItem(ToQString(NewTemplate()));
    ReportFileErrors([&] {
        for (const Text& item : ListSankouTemplates(services_.State.Roots)) BX_SankouList->addItem(ToQString(item));
    });
    const int found = name.IsEmpty() ? -1 : BX_SankouList->findText(ToQString(name), Qt::MatchExactly);
    if (found > 0) {
        BX_SankouList->setEditable(false);
        BX_SankouList->setCurrentIndex(found);
        return;
    }
    MakeNameEditable(*BX_SankouList);
    BX_SankouList->setCurrentIndex(0);
    GB_SankouDelete->setEnabled(false);
}

void SankouPage::BX_SankouListChange() {
    if (LoadSankouTemplate()) SetSankou();
}

bool SankouPage::LoadSankouTemplate() {
    const int item = BX_SankouList->currentIndex();
    if (item < 0) return false;
    GB_SankouSave->setEnabled(true);
    item == 0 ? MakeNameEditable(*BX_SankouList) : BX_SankouList->setEditable(false);
    const Text name = ToText(BX_SankouList->currentText()).Trim();
    if (item == 0 || !FaultOfSaveName(name, kSankouTemplateNameLength).IsEmpty()) return false;
    const Path file = SankouTemplateFile(services_.State.Roots, name);
    if (!FileExists(file)) return false;
    GB_SankouDelete->setEnabled(true);
    std::optional<SankouFilter> loaded;
    const BusyScope busy(services_.State);
    if (!ReportFileErrors([&] { loaded = ReadSankouTemplate(ReadFile(file).value_or(""), ReadFilter()); })) {
        return false;
    }
    if (!loaded) {
        ShowMessage("設定データの取得に失敗しました。\n\n"_t + ToText(file));
        return false;
    }
    ShowFilter(*loaded);
    return true;
}

void SankouPage::GB_SankouSaveClick() {
    const Text typed = ToText(BX_SankouList->currentText());
    if (typed == NewTemplate()) return ShowMessage("新しい設定の名前を入力して下さい。"_t);
    if (!CheckSaveName(typed, kSankouTemplateNameLength)) return;
    const Text name = typed.Trim();
    bool saved = false;
    {
        const BusyScope busy(services_.State);
        saved = ReportFileErrors([&] {
            const Path file = SankouTemplateFile(services_.State.Roots, name);
            MakeFolders(file.parent_path());
            SaveFile(file, MakeSankouTemplate(ReadFilter()));
        });
    }
    if (!saved) return;
    SetSankouList(name);
    GB_SankouSave->setEnabled(false);
}

// A name that the save would refuse can name no template, and is never made into a path.
void SankouPage::GB_SankouDeleteClick() {
    const int item = BX_SankouList->currentIndex();
    if (item == 0) return;
    const Text name = ToText(BX_SankouList->currentText()).Trim();
    const bool usable = FaultOfSaveName(name, kSankouTemplateNameLength).IsEmpty();
    const Path folder = SankouTemplateFolder(services_.State.Roots);
    const Path file = usable ? SankouTemplateFile(services_.State.Roots, name) : Path();
    if (!usable || !FileExists(file)) {
        return ShowMessage("設定ファイルが見つかりません。\n\n"_t + FolderText(folder) + name +
                           kSankouTemplateExtension);
    }
    const Text above = item > 1 ? ToText(BX_SankouList->itemText(item - 1)) : Text();
    {
        const BusyScope busy(services_.State);
        if (!ReportFileErrors([&] {
                if (!RemoveFile(file)) throw FileError(file, "削除できません。");
            }))
            return;
    }
    SetSankouList(above);
}

}  // namespace sorvan
