// Ends the process as soon as a widget has been painted, printing its own peak memory in kilobytes.
#pragma once

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sorvan {

class ExitWhenPainted : public QObject {
public:
    explicit ExitWhenPainted(QWidget& widget) : QObject(&widget) { widget.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, Exit);
        return false;
    }

private:
    // The peak of this program's own memory. That of getrusage() would be the starting process's when it was larger, as
    // it is kept through the fork and the exec.
    static long PeakKilobytes() {
        std::FILE* status = std::fopen("/proc/self/status", "r");
        if (status == nullptr) return 0;
        char line[256];
        long kilobytes = 0;
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::strncmp(line, "VmHWM:", 6) == 0) kilobytes = std::strtol(line + 6, nullptr, 10);
        }
        std::fclose(status);
        return kilobytes;
    }

    static void Exit() {
        std::printf("%ld", PeakKilobytes());
        std::fflush(stdout);
        std::_Exit(0);
    }
};

}  // namespace sorvan
