// The folder that a season is written to.
#pragma once

#include <functional>
#include <set>

#include "platform/files.h"
#include "tools/jvsample/date.h"
#include "tools/jvsample/record_writer.h"
#include "tools/jvsample/sample_season.h"

namespace sorvan::sample {

class FeedFolder {
public:
    using Content = std::function<void(Records&)>;

    // Throws std::invalid_argument when the folder holds another season, or a later day of this one.
    FeedFolder(Path folder, const SeasonOptions& options, Date today);

    Date Today() const { return today_; }

    // A file never changes once it is delivered, so `content` runs only for one that is due and missing.
    void Deliver(TextView spec, Moment stamp, TextView name, const Content& content);
    // A real-time file tells how things stand now.
    void Report(TextView spec, TextView key, const Content& content);
    // Removes the real-time files that have not been reported again.
    void DropStaleReports();

private:
    Path folder_;
    Date today_;
    Records buffer_;
    std::set<Path> reported_;
};

}  // namespace sorvan::sample
