// The profiles of IPAT login data.

#include <QComboBox>
#include <QFormLayout>

#include "platform/ui/line_edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/shell/settings/panels.h"

namespace sorvan {
namespace {

struct FieldRow {
    const char* Name;
    const char* Caption;
};

// The profile's name, then its login data.
constexpr FieldRow kFields[] = {{"E_IPATName", "名前(全角5文字まで)"},
                                {"E_IPAT1", "INET-ID"},
                                {"E_IPAT2", "加入者番号"},
                                {"E_IPAT3", "P-ARS番号"},
                                {"E_IPAT4", "暗証番号"}};
constexpr std::size_t kFieldCount = std::size(kFields);
constexpr std::size_t kNameField = 0;
constexpr std::size_t kFirstLoginField = 1;  // and the others of the login follow it

// As typed: a character that CP932 lacks must not pass for a question mark.
using TypedProfile = std::array<QString, kFieldCount>;

// Half-width katakana can't be part of a login either.
bool IsSingleByteText(const QString& text) {
    return std::ranges::all_of(text, [](QChar character) { return character.unicode() < 0x80; });
}

IPATProfile LoadProfile(const AppState& state, int index) {
    const std::optional<StoredIPATProfile> stored = ReadIPATProfile(state.Roots, state.UserId, index);
    if (stored && stored->Foreign) {
        ShowMessage(Format("IPAT情報「{}」は、別ユーザーで設定されています。\n再度、設定を行って下さい。",
                           stored->Profile.Name.TrimRight()));
    }
    return stored && !stored->Foreign ? stored->Profile : IPATProfile::Default(index);
}

TypedProfile ToTyped(const IPATProfile& profile) {
    TypedProfile typed{ToQString(profile.Name.TrimRight())};
    std::ranges::transform(profile.Login, &typed[kFirstLoginField], [](TextView text) { return ToQString(text); });
    return typed;
}

IPATProfile ToProfile(const TypedProfile& typed) {
    IPATProfile profile{ToText(typed[kNameField])};
    std::transform(typed.begin() + kFirstLoginField, typed.end(), profile.Login.begin(),
                   [](const QString& text) { return ToText(text); });
    return profile;
}

class IPATPanel : public SettingsPanel {
public:
    explicit IPATPanel(AppState& state);
    bool Store() override;

private:
    void BX_IPATUserNoChange();
    void E_IPATNameChange(std::size_t field);

    AppState& state_;
    std::array<TypedProfile, kIPATProfileCount> ProfileWork;
    QComboBox* BX_IPATUserNo = MakeNamed<QComboBox>("BX_IPATUserNo");
    std::array<QLineEdit*, kFieldCount> edits_;
};

IPATPanel::IPATPanel(AppState& state) : state_(state) {
    setObjectName("P_IPAT");
    for (int index = 0; index < kIPATProfileCount; ++index) {
        const IPATProfile profile = LoadProfile(state, index);
        ProfileWork[index] = ToTyped(profile);
        BX_IPATUserNo->addItem(ToQString(profile.Name));
    }

    auto* form = new QFormLayout(this);
    form->addRow("使用する設定", BX_IPATUserNo);
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        edits_[field] = MakeNamed<LineEdit>(kFields[field].Name);
        edits_[field]->setMinimumWidth(180);
        form->addRow(kFields[field].Caption, edits_[field]);
        connect(edits_[field], &QLineEdit::textEdited, this, [this, field] { E_IPATNameChange(field); });
        // Each of the four is a part of the login: none is shown, nor can be copied out.
        if (field != kNameField) edits_[field]->setEchoMode(QLineEdit::Password);
    }

    BX_IPATUserNo->setCurrentIndex(state.Settings.IPATProfile);
    BX_IPATUserNoChange();
    connect(BX_IPATUserNo, &QComboBox::activated, this, &IPATPanel::BX_IPATUserNoChange);
}

void IPATPanel::BX_IPATUserNoChange() {
    const TypedProfile& profile = ProfileWork.at(BX_IPATUserNo->currentIndex());
    for (std::size_t field = 0; field < kFieldCount; ++field) edits_[field]->setText(profile[field]);
}

void IPATPanel::E_IPATNameChange(std::size_t field) {
    QLineEdit& edit = *edits_[field];
    if (const Text name = ToText(edit.text()); field == kNameField && name.Length() > kIPATNameLength) {
        edit.setText(ToQString(LeftWholeCharacters(name, kIPATNameLength)));
    }
    ProfileWork.at(BX_IPATUserNo->currentIndex())[field] = edit.text();
}

bool IPATPanel::Store() {
    for (const TypedProfile& profile : ProfileWork) {
        if (std::all_of(profile.begin() + kFirstLoginField, profile.end(), IsSingleByteText)) continue;
        ShowMessage("IPAT情報は、半角文字で入力して下さい。"_t);
        return false;
    }
    for (int index = 0; index < kIPATProfileCount; ++index) {
        WriteIPATProfile(state_.Roots, state_.UserId, index, ToProfile(ProfileWork[index]));
    }
    state_.Settings.IPATProfile = BX_IPATUserNo->currentIndex();
    state_.IPATInfo = ToProfile(ProfileWork.at(state_.Settings.IPATProfile)).Login;
    return true;
}

}  // namespace

SettingsPanel* MakeIPATPanel(const Services& services) {
    return new IPATPanel(services.State);
}

}  // namespace sorvan
