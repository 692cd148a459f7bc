// A drop-down list with an up-down beside it.
#pragma once

#include <QWidget>

#include <functional>

#include "sorvan/state/app_state.h"

class QComboBox;

namespace sorvan {

class UpDown;

// The up arrow goes to the item above. Holding an arrow moves through the list; the choice is made on letting go.
class SteppedBox : public QWidget {
    Q_OBJECT

public:
    // The controls are called "BX_" and "UD_" followed by `name`. The box has room for `bytes` of text.
    SteppedBox(const AppState& state, const QString& name, int bytes);

    // Without items both controls are greyed.
    void SetItems(const Lines& captions);
    int Index() const { return index_; }
    // Takes the nearest item there is.
    void SetIndex(int index);
    // Refuses the user's choice besides while the program is busy.
    void AlsoRefuseWhile(std::function<bool()> refuses) { also_refuses_ = std::move(refuses); }

signals:
    // By the user, and never while the program is busy.
    void Chosen();

private:
    void Commit();
    int Mirrored(int index_or_position) const;

    const AppState& state_;
    QComboBox* box_;
    UpDown* arrows_;
    int index_ = -1;
    std::function<bool()> also_refuses_;
};

}  // namespace sorvan
