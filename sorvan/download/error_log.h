// The download's log of incidents, which grows from one download to the next.
#pragma once

#include <exception>
#include <vector>

#include "sorvan/state/folders.h"

namespace sorvan {

// Thrown by a merge that finds a store file at odds with its own index.
struct BrokenIndex : std::exception {
    BrokenIndex(Text message, std::vector<Path> files) : Message(std::move(message)), Files(std::move(files)) {}

    Text Message;
    std::vector<Path> Files;
};

class ErrorLog {
public:
    // An incident is a message line, the files concerned and an empty line.
    void Add(TextView message, const std::vector<Path>& files = {});
    // A feed can hold such records by the hundred thousand, so only the first ones are named and the rest counted.
    void AddSkippedRecord(TextView reason, TextView record);
    // Appends the incidents to the log file and forgets them. Throws FileError.
    void Save(const Folders& roots);

private:
    Lines lines_;
    int skipped_records_ = 0;
};

}  // namespace sorvan
