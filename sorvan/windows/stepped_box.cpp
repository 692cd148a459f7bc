#include "sorvan/windows/stepped_box.h"

#include <QComboBox>

#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {

SteppedBox::SteppedBox(const AppState& state, const QString& name, int bytes)
    : state_(state), box_(MakePicker("BX_" + name, bytes)), arrows_(new UpDown) {
    arrows_->setObjectName("UD_" + name);
    arrows_->setFixedSize(arrows_->sizeHint().width(), box_->sizeHint().height());
    QBoxLayout* row = MakeTightLayout(*this, QBoxLayout::LeftToRight);
    row->addWidget(box_);
    row->addWidget(arrows_);

    connect(box_, &QComboBox::activated, this, &SteppedBox::Commit);
    connect(arrows_, &UpDown::Clicked, this, [this] { box_->setCurrentIndex(Mirrored(arrows_->Position())); });
    connect(arrows_, &UpDown::Released, this, &SteppedBox::Commit);
    SetItems({});
}

void SteppedBox::SetItems(const Lines& captions) {
    box_->clear();
    for (const Text& caption : captions) box_->addItem(ToQString(caption));
    arrows_->SetRange(0, std::max(box_->count() - 1, 0));
    box_->setEnabled(!captions.empty());
    arrows_->setEnabled(!captions.empty());
    SetIndex(0);
}

void SteppedBox::SetIndex(int index) {
    index_ = std::min(std::max(index, 0), box_->count() - 1);
    box_->setCurrentIndex(index_);
    arrows_->SetPosition(Mirrored(index_));
}

// The arrows count up from the last item, so that the up arrow goes to the item above: an item's index gives the
// arrows' position, and their position the item's index.
int SteppedBox::Mirrored(int index_or_position) const {
    return arrows_->Max() - index_or_position;
}

// A refused choice is taken back, so that the box never names another race than the one shown.
void SteppedBox::Commit() {
    const bool refused = state_.IsBusy() || (also_refuses_ && also_refuses_());
    const bool chosen = box_->currentIndex() != index_ && !refused;
    SetIndex(chosen ? box_->currentIndex() : index_);
    if (chosen) emit Chosen();
}

}  // namespace sorvan
