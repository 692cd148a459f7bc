#include "platform/ui/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sorvan {
namespace {

struct BarLook {
    Qt::Orientation Along;
    QSize Size;
    int Value;
    bool Enabled;
};

QImage Drawn(QScrollBar& bar, const BarLook& look) {
    bar.setOrientation(look.Along);
    bar.resize(look.Size);
    bar.setRange(0, 100);
    bar.setPageStep(20);
    bar.setValue(look.Value);
    bar.setEnabled(look.Enabled);
    return bar.grab().toImage();
}

// The program's scroll bars keep their looks once drawn; each look must be the one that it stands for.
TEST(ProgramStyle, DrawsScrollBarsAsFusionDoes) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    ASSERT_TRUE(fusion);
    QScrollBar program;
    QScrollBar plain;
    plain.setStyle(fusion.get());

    const BarLook looks[] = {
        {Qt::Vertical, {16, 180}, 0, true},     {Qt::Vertical, {16, 180}, 60, true},
        {Qt::Vertical, {16, 180}, 60, false},   {Qt::Vertical, {16, 300}, 60, true},
        {Qt::Horizontal, {190, 16}, 100, true}, {Qt::Horizontal, {190, 16}, 40, true},
    };
    // The first drawing of each makes the look and the second copies it.
    for (int round = 0; round < 2; ++round) {
        for (const BarLook& look : looks) {
            EXPECT_EQ(Drawn(program, look), Drawn(plain, look)) << "value " << look.Value << ", round " << round;
        }
    }

    // Another palette is another look.
    QPalette colors = program.palette();
    colors.setColor(QPalette::Button, QColor(200, 60, 60));
    colors.setColor(QPalette::Window, QColor(60, 60, 200));
    program.setPalette(colors);
    plain.setPalette(colors);
    EXPECT_EQ(Drawn(program, looks[1]), Drawn(plain, looks[1]));

    // Palettes of the same colours share a look, and one that differs only where the bar is greyed has a look of its
    // own there.
    QScrollBar other;
    other.setPalette(colors);
    EXPECT_EQ(Drawn(other, looks[2]), Drawn(plain, looks[2]));
    colors.setColor(QPalette::Disabled, QPalette::Button, QColor(30, 160, 30));
    other.setPalette(colors);
    plain.setPalette(colors);
    EXPECT_EQ(Drawn(other, looks[2]), Drawn(plain, looks[2]));
}

QPalette OtherColors() {
    QPalette colors = QApplication::palette();
    colors.setColor(QPalette::Button, QColor(200, 60, 60));
    colors.setColor(QPalette::Window, QColor(60, 60, 200));
    return colors;
}

// The controls whose looks Fusion keeps under the palette's name.
std::unique_ptr<QWidget> NewBox(QWidget* parent = nullptr) {
    auto box = std::make_unique<QComboBox>(parent);
    box->addItem(QString::fromUtf8("出馬表"));
    box->resize(120, 22);
    return box;
}

std::unique_ptr<QWidget> NewButton(QWidget* parent = nullptr) {
    auto button = std::make_unique<QPushButton>(QString::fromUtf8("閉じる"), parent);
    button->resize(80, 24);
    return button;
}

using NewControl = std::unique_ptr<QWidget> (*)(QWidget*);
constexpr NewControl kCachedControls[] = {NewBox, NewButton};

// Drop-down boxes and buttons of the same colours share the looks that Fusion keeps of them; each must still be drawn
// as Fusion draws it.
TEST(ProgramStyle, DrawsBoxesAndButtonsAsFusionDoes) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    ASSERT_TRUE(fusion);
    for (const NewControl new_control : kCachedControls) {
        for (const QPalette& colors : {QApplication::palette(), OtherColors()}) {
            for (const bool enabled : {true, false}) {
                // Twice: the second control finds the look of the first.
                for (int round = 0; round < 2; ++round) {
                    const std::unique_ptr<QWidget> program = new_control(nullptr);
                    const std::unique_ptr<QWidget> plain = new_control(nullptr);
                    plain->setStyle(fusion.get());
                    for (QWidget* control : {program.get(), plain.get()}) {
                        control->setPalette(colors);
                        control->setEnabled(enabled);
                    }
                    EXPECT_EQ(program->grab().toImage(), plain->grab().toImage())
                        << program->metaObject()->className() << ", enabled " << enabled << ", round " << round;
                }
            }
        }
    }
}

#if defined(__GLIBC__)
// Windows come and go all day: what is kept of the looks of their boxes and buttons must not grow with each new one.
TEST(ProgramStyle, KeepsNothingMoreOfTheControlsOfEachNewWindow) {
    for (const NewControl new_control : kCachedControls) {
        const auto open_and_close = [&] {
            QWidget window;
            window.setPalette(OtherColors());
            new_control(&window).release();
            window.resize(140, 40);
            window.grab();
        };
        for (int window = 0; window < 10; ++window) open_and_close();
        const auto before = static_cast<long long>(mallinfo2().uordblks);
        for (int window = 0; window < 300; ++window) open_and_close();
        EXPECT_LT(static_cast<long long>(mallinfo2().uordblks) - before, 256 << 10)
            << new_control(nullptr)->metaObject()->className();
    }
}
#endif

}  // namespace
}  // namespace sorvan
