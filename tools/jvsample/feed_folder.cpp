#include "tools/jvsample/feed_folder.h"

#include <stdexcept>

namespace sorvan::sample {

FeedFolder::FeedFolder(Path folder, const SeasonOptions& options, Date today)
    : folder_(std::move(folder)), today_(today) {
    const Path label_file = folder_ / "season.txt";
    const Lines label = {Format("--seed {} --from {}{}", options.Seed, options.From, options.Small ? " --small" : ""),
                         "--today " + options.Today};
    const Lines old_label = ReadLines(label_file);
    if (old_label == label) return;
    if (!old_label.empty() && (old_label.front() != label.front() || old_label.back() > label.back())) {
        throw std::invalid_argument(folder_.string() + " holds the season of " +
                                    ToUtf8(old_label.front() + " " + old_label.back()) +
                                    ", which this one does not continue");
    }
    SaveLines(label_file, label, SaveMode::Deferred);
}

void FeedFolder::Deliver(TextView spec, Moment stamp, TextView name, const Content& content) {
    if (stamp.Day > today_) return;
    const Path file =
        folder_ / ToPath(spec) / ToPath(Format("{}{:04}00-{}.jvd", stamp.Day.Digits(), ClockDigits(stamp.Time), name));
    if (FileExists(file)) return;
    buffer_.clear();
    content(buffer_);
    if (!buffer_.empty()) SaveFile(file, buffer_, SaveMode::Deferred);
}

void FeedFolder::Report(TextView spec, TextView key, const Content& content) {
    buffer_.clear();
    content(buffer_);
    if (buffer_.empty()) return;
    const Path file = folder_ / ToPath(spec) / ToPath(key + ".jvd");
    if (ReadFile(file) != buffer_) SaveFile(file, buffer_, SaveMode::Deferred);
    reported_.insert(file);
}

void FeedFolder::DropStaleReports() {
    for (const Text& spec : GetFileList(folder_, "0B??")) {
        for (const Text& name : GetFileList(folder_ / ToPath(spec), "*.jvd")) {
            const Path file = folder_ / ToPath(spec) / ToPath(name);
            if (!reported_.contains(file) && !RemoveFile(file)) throw FileError(file, "cannot be removed");
        }
    }
}

}  // namespace sorvan::sample
