#include "sorvan/windows/small_services.h"

#include <QColorDialog>

#include "platform/clock.h"
#include "platform/ui/custom_colors.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

Text UnusableCharacters() {
    return "以下の文字は使用できません。\n\n \\ / : * ? \" < > |"_t;
}

}  // namespace

void ShowNoData(MissingData kind) {
    const TextView words[] = {"レース"_t, "競走馬"_t, "騎手"_t,     "調教師"_t,       "生産者"_t, "馬主"_t,
                              "繁殖馬"_t, "産駒"_t,   "坂路調教"_t, "スケジュール"_t, ""};
    ShowMessage(words[static_cast<std::size_t>(kind)] + "データが見つかりません。"_t);
}

bool IsFutureTime(TextView yyyymmddhhnn) {
    return Now().Stamp().Left(12) <= yyyymmddhhnn;
}

Text FaultOfSaveName(TextView name, int max_length) {
    const TextView trimmed = name.Trim();
    if (trimmed.IsEmpty()) return "名前を入力して下さい。"_t;
    if (name.Length() > max_length) return Format("半角{}文字以内の名前を付けて下さい。", max_length);
    const std::u16string wide = ToUtf16(trimmed);
    // A control character has no place in a file's name either: a NUL would end the name there.
    if (wide.find_first_of(u"\\/:*?\"<>|") != std::u16string::npos ||
        std::ranges::any_of(wide, [](char16_t c) { return c < u' ' || c == u'\x7F'; })) {
        return UnusableCharacters();
    }
    if (trimmed.Contains(".dat")) return "ファイル拡張子(.dat)を含む名前は、使用できません。"_t;
    return {};
}

bool CheckSaveName(TextView name, int max_length) {
    const Text fault = FaultOfSaveName(name, max_length);
    if (!fault.IsEmpty()) ShowMessage(fault);
    return fault.IsEmpty();
}

bool CheckTypedText(const QString& typed) {
    // A lost character becomes "?", and no half of a double-byte character has that code.
    const auto marks = std::ranges::count(ToText(typed).Bytes(), '?');
    if (marks == typed.count(u'?')) return true;
    ShowMessage(UnusableCharacters());
    return false;
}

void OpenOrSay(const Path& file_or_folder) {
    if (OpenWithDesktop(file_or_folder)) return;
    if (FolderExists(file_or_folder)) {
        ShowMessage(Format("フォルダを開くことができませんでした。\n\n{}", FolderText(file_or_folder)));
    } else {
        ShowMessage(Format("ファイルを開くことができませんでした。\n\n{}", ToText(file_or_folder)));
    }
}

void OpenUrlOrSay(TextView address) {
    if (OpenUrl(address)) return;
    ShowMessage(Format("ブラウザを起動できませんでした。\n次のアドレスを開いて下さい。\n\n{}", address));
}

bool StartOrSay(const Path& program) {
    if (StartProgram(program)) return true;
    ShowMessage("プログラムを起動できませんでした。\n\n"_t + ToText(program), MessageIcon::Error);
    return false;
}

std::optional<Color> ChooseColor(QWidget& parent, AppState& state, Color color) {
    RestoreCustomColors(state.CustomColors);
    const QColor chosen = QColorDialog::getColor(ToQColor(color), &parent);
    state.CustomColors = ListCustomColors();
    return chosen.isValid() ? std::optional(ToColor(chosen)) : std::nullopt;
}

}  // namespace sorvan
