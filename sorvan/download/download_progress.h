// How a download shows its progress, learns of a cancel and speaks to the user. The download panel implements it.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace sorvan {

// As it stands, it shows nothing and is never cancelled.
class DownloadProgress {
public:
    virtual ~DownloadProgress() = default;

    // The panel's three lines: the step, the kind of record, and a count.
    virtual void SetCaption(TextView) {}
    virtual void SetLabel1(TextView) {}
    virtual void SetLabel2(TextView) {}
    virtual void SetBar(int /*position*/, int /*maximum*/) {}
    // The arrow with the small hourglass, or the default cursor.
    virtual void SetWorkingCursor(bool) {}
    // Lets the windows repaint and the cancel box be clicked.
    virtual void ProcessMessages() {}

    virtual bool IsCancelled() const { return false; }
    virtual void UncheckCancel() {}
    virtual void DisableCancel() {}

    // A box with the information icon; returns after OK.
    virtual void ShowMessage(TextView) {}
    // A box with the question icon; true for yes.
    virtual bool Ask(TextView) { return false; }
    // In the default browser.
    virtual void OpenPage(TextView /*address*/) {}
    // The system's handle of the main window.
    virtual std::intptr_t WindowHandle() const { return 0; }
};

}  // namespace sorvan
