// A bare Qt window with one Japanese label.

#include <QApplication>
#include <QLabel>

#include "bench/start/exit_when_painted.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label("出馬表");
    label.setFont(QFont("BIZ UDGothic", 9));
    new sorvan::ExitWhenPainted(label);
    label.show();
    return QApplication::exec();
}
