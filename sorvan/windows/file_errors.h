// For the commands that must go on, or tidy up, after a file has failed them.
#pragma once

#include <exception>
#include <functional>

namespace sorvan {

void ShowException(const std::exception& error);
// False when `job` has ended in a FileError, which is shown.
bool ReportFileErrors(const std::function<void()>& job);

}  // namespace sorvan
