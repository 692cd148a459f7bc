#include "sorvan/shell/settings/option_form.h"

#include <QBoxLayout>
#include <QKeyEvent>

#include "common/controls/panels.h"
#include "sorvan/shell/settings/panels.h"
#include "sorvan/windows/file_errors.h"

namespace sorvan {
namespace {

struct ModeRow {
    const char* Caption;
    SettingsPanel* (*MakePanel)(const Services&);
};

constexpr ModeRow kModes[] = {
    {"基本設定", MakeKihonPanel},
    {"初期ｾｯﾄｱｯﾌﾟ", MakeSetUpPanel},
    {"ユーザー追加・切替", MakeUserPanel},
    {"IPAT情報設定", MakeIPATPanel},
    {"コメント・メモテンプレート", MakeTemplatePanel},
    {"バージョン情報", nullptr},
};

QWidget* MakeTopBar(TOptionForm& form, SettingsMode mode) {
    auto* bar = MakeNamed<TGradationPanelN>("GP_OptionMenu");
    bar->SetColors(palette::kBar);
    bar->SetGradationVector(false);
    bar->SetGradationBevel(false);
    bar->setFixedHeight(28);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);

    TGradationButton* store = MakeSettingsButton("GB_Close", mode == SettingsMode::SetUp ? "OK"_t : "更新"_t);
    QObject::connect(store, &QAbstractButton::clicked, &form, &QDialog::accept);
    row->addWidget(store);
    if (mode != SettingsMode::SetUp) {
        TGradationButton* cancel = MakeSettingsButton("GB_Cancel", "ｷｬﾝｾﾙ"_t);
        QObject::connect(cancel, &QAbstractButton::clicked, &form, &QDialog::reject);
        row->addWidget(cancel);
    }
    row->addStretch();
    return bar;
}

}  // namespace

TOptionForm::TOptionForm(const Services& services, SettingsMode mode, TextView jvlink_version, QWidget* parent)
    : QDialog(parent), state_(services.State), Mode(mode) {
    const ModeRow& row = kModes[static_cast<std::size_t>(mode)];
    setObjectName("OptionForm");
    setWindowTitle(row.Caption);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::white);
    setPalette(colors);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (mode == SettingsMode::Version) {
        TGradationButton* ok = MakeSettingsButton("GB_Cancel", "OK");
        connect(ok, &QAbstractButton::clicked, this, &QDialog::reject);
        panel_ = MakeVersionPanel(jvlink_version, *ok);
    } else {
        layout->addWidget(MakeTopBar(*this, mode));
        panel_ = row.MakePanel(services);
    }
    layout->addWidget(panel_);
    const int width = std::max(panel_->minimumWidth(), panel_->sizeHint().width());
    panel_->setMinimumWidth(Scaled(width, services.State.AtStart.CtrlScale));
}

void TOptionForm::accept() {
    if (state_.Busy) return;
    ReportFileErrors([this] {
        if (panel_->Store()) QDialog::accept();
    });
}

// Where "OK" is the only button, Enter presses it.
void TOptionForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool only_ok = Mode == SettingsMode::SetUp || Mode == SettingsMode::Version;
    enter&& only_ok ? accept() : QDialog::keyPressEvent(event);
}

void TOptionForm::reject() {
    if (state_.Busy) return;
    Mode == SettingsMode::SetUp ? accept() : QDialog::reject();
}

}  // namespace sorvan
