#include "sorvan/windows/file_errors.h"

#include "platform/files.h"
#include "platform/ui/message_box.h"

namespace sorvan {

void ShowException(const std::exception& error) {
    ShowMessage(ErrorText(error), MessageIcon::Error);
}

bool ReportFileErrors(const std::function<void()>& job) {
    try {
        job();
        return true;
    } catch (const FileError& error) {
        ShowException(error);
        return false;
    }
}

}  // namespace sorvan
