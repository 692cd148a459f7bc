// A check box whose mark grows with its font and stays legible on coloured bars.
#pragma once

#include <QCheckBox>

#include "platform/text.h"

namespace sorvan {

// Connect clicked for the user's own changes.
class GlyphCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit GlyphCheckBox(TextView caption = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

}  // namespace sorvan
