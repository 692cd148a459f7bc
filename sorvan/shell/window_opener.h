// Opens the tool windows: looks up what a window is to show, and reuses or creates one.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "sorvan/windows/tool_window.h"

namespace sorvan {

class WindowOpener {
public:
    // `corner` tells where a window goes whose place isn't remembered; it is asked once the window is built.
    using Corner = std::function<QPoint(const ToolWindow& window)>;
    WindowOpener(const Services& services, Corner corner);
    ~WindowOpener();

    // All that it takes to add a window to the program.
    template <class Window>
    void Register(SubWindowKind kind) {
        factories_[kind] = [](const Services& services) -> ToolWindow* { return new Window(services); };
    }
    // For a window that needs more than the services.
    void Register(SubWindowKind kind, std::function<ToolWindow*(const Services&)> factory) {
        factories_[kind] = std::move(factory);
    }

    bool CanOpen(SubWindowKind kind) const { return factories_.contains(kind); }
    void OpenWindow(const WindowRequest& request);
    // Closes the windows of one kind, or all.
    void Close(std::optional<SubWindowKind> kind = {});

    // Oldest first.
    std::vector<ToolWindow*> OpenWindows(std::optional<SubWindowKind> kind = {}) const;
    // Null when none of that kind is open.
    ToolWindow* Newest(SubWindowKind kind) const;

private:
    std::optional<WindowContent> LookUp(const WindowRequest& request) const;
    ToolWindow* Reusable(const WindowRequest& request) const;
    void Create(SubWindowKind kind, WindowContent content);

    const Services services_;
    Corner corner_;
    std::map<SubWindowKind, std::function<ToolWindow*(const Services&)>> factories_;
    std::vector<ToolWindow*> windows_;
};

}  // namespace sorvan
