// What the tool windows have in common: loading, reloading, their place on the screen and closing.
#pragma once

#include <QWidget>

#include <optional>

#include "sorvan/windows/services.h"

namespace sorvan {

// What a window is to show.
struct WindowContent {
    Text LinkData;  // the record that the request's key has led to, or else the key itself
    Lines RaceData;
    Text MarkKettoNums;
};

// A window of its own in the taskbar, deleted when it closes. The opener constructs it, loads it, places it and shows
// it; a subclass builds its controls, calls Enlarge and implements Load.
class ToolWindow : public QWidget {
    Q_OBJECT

public:
    SubWindowKind Kind() const { return kind_; }
    // Where several windows of a kind can be open: the race or horse that this one shows now.
    virtual Text ShownKey() const { return {}; }

    void Show(WindowContent content);
    void RequestReload() { stale_ = true; }
    void ReloadIfStale();
    // At `corner`, unless a place is remembered; then a little further for each of the `others` of its kind.
    void Place(QPoint corner, int others);
    // Into the settings' table, also those of the pages not built yet, as they would have been laid out.
    void SaveGridWidths();
    // The session ends: a long job of the window's own stops, as its cancel button would stop it.
    virtual void StopWork() {}

signals:
    void Closed();

protected:
    ToolWindow(const Services& services, SubWindowKind kind);

    virtual void Load(const WindowContent& content) = 0;
    // For a window that builds some pages only when they are first shown: builds the rest.
    virtual void BuildAllPages() {}
    // Applies the user's font and size settings to the controls.
    void Enlarge(const ZoomRules& rules = {});

    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    const Services services_;

private:
    struct Placement {
        QPoint Unshifted;  // where it would stand as the only one of its kind
        QPoint Actual;
    };

    void RememberBounds();

    SubWindowKind kind_;
    WindowContent content_;
    bool stale_ = false;
    std::optional<Placement> placement_;
};

}  // namespace sorvan
