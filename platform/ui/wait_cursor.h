// The mouse cursor for the length of a scope.
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace sorvan {

// Scopes nest: the end of one brings back the cursor that it found.
class ScopedCursor {
public:
    explicit ScopedCursor(Qt::CursorShape shape) { QGuiApplication::setOverrideCursor(shape); }
    ~ScopedCursor() { QGuiApplication::restoreOverrideCursor(); }
    ScopedCursor(const ScopedCursor&) = delete;
    ScopedCursor& operator=(const ScopedCursor&) = delete;
};

class WaitCursor : public ScopedCursor {
public:
    WaitCursor() : ScopedCursor(Qt::WaitCursor) {}
};

}  // namespace sorvan
