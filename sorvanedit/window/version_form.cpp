#include "sorvanedit/window/version_form.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/panels.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"

namespace sorvanedit {

using namespace sorvan;

TVersionForm::TVersionForm(TextView title, TextView version, QWidget* parent) : QDialog(parent) {
    setObjectName("TVersionForm");
    setWindowTitle(QString::fromUtf8("バージョン情報"));
    auto* banner = new TGradationPanelN;
    banner->setObjectName("GradationPanelN1");
    banner->SetColors({kGreen, Color{0x80FF80}});
    banner->SetFontColor(kWhite);
    banner->setFont(ToQFont({.Points = 12, .Bold = true}));
    banner->SetCaption(Text(title));
    banner->setMinimumHeight(40);
    auto* number = new QLabel(ToQString("Version "_t + version));
    number->setObjectName("L_Version");
    auto* note = new QLabel(QString::fromUtf8("出馬表のレイアウトを作成・編集します。"));
    note->setObjectName("L_Note");
    auto* ok = new QPushButton("OK");
    ok->setObjectName("Button1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(number);
    layout->addWidget(note);
    layout->addWidget(ok, 0, Qt::AlignRight);
    setFixedSize(sizeHint().expandedTo(QSize(309, 129)));
}

}  // namespace sorvanedit
