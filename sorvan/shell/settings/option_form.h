// The settings window: one modal dialog that shows the panel of its mode.
#pragma once

#include <QDialog>

#include "sorvan/shell/settings/settings_panel.h"

namespace sorvan {

enum class SettingsMode { Option, SetUp, User, IPAT, Template, Version };

class TOptionForm : public QDialog {
    Q_OBJECT

public:
    TOptionForm(const Services& services, SettingsMode mode, TextView jvlink_version, QWidget* parent);

    // Stores and closes, unless the panel refuses or a file can't be written. Neither this nor reject acts while the
    // program is busy, as it is while Brantic's data is converted.
    void accept() override;
    // Closes without storing. Only the set-up can't be declined.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const AppState& state_;
    SettingsMode Mode;
    SettingsPanel* panel_;
};

}  // namespace sorvan
