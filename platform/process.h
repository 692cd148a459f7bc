// The running program: where it lies, and that it runs only once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/files.h"

namespace sorvan {

Path ExecutableFolder();
// The file of the program `name` in `folder`, with the ending that programs have on this system.
Path ProgramFile(const Path& folder, const std::string& name);

// Held by at most one process of the user. A process that was killed holds nothing.
class SingleInstance {
public:
    explicit SingleInstance(const std::string& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool IsHeld() const { return lock_.has_value(); }

private:
    std::optional<std::intptr_t> lock_;
};

}  // namespace sorvan
