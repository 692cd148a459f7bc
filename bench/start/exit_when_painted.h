// Ends the process as soon as a widget has been painted, printing its peak memory in kilobytes.
#pragma once

#include <sys/resource.h>

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace sorvan {

class ExitWhenPainted : public QObject {
public:
    explicit ExitWhenPainted(QWidget& widget) : QObject(&widget) { widget.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, Exit);
        return false;
    }

private:
    static void Exit() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%ld", usage.ru_maxrss);
        std::fflush(stdout);
        std::_Exit(0);
    }
};

}  // namespace sorvan
