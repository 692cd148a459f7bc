#include "sorvan/download/error_log.h"

#include "sorvan/store/store_paths.h"

namespace sorvan {
namespace {

constexpr int kNamedRecordLimit = 100;
constexpr int kNamedLength = 40;

bool IsControl(char byte) {
    return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
}

// The record's whole characters within its first kNamedLength bytes. The log is in the records' code: their text stays,
// and only what would break a line or the code is replaced.
Text Printable(TextView record) {
    const std::string_view bytes = LeftWholeCharacters(record, kNamedLength).Bytes();
    Text printable;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char byte = bytes[at];
        if (IsLeadByte(byte) && at + 1 < bytes.size() && !IsControl(bytes[at + 1])) {
            printable += byte;
            printable += bytes[++at];
        } else {
            printable += IsControl(byte) || IsLeadByte(byte) ? '?' : byte;
        }
    }
    return printable;
}

}  // namespace

void ErrorLog::Add(TextView message, const std::vector<Path>& files) {
    lines_.emplace_back(message);
    for (const Path& file : files) lines_.push_back(ToText(file));
    lines_.emplace_back();
}

void ErrorLog::AddSkippedRecord(TextView reason, TextView record) {
    if (++skipped_records_ <= kNamedRecordLimit) Add(reason + Printable(record));
}

void ErrorLog::Save(const Folders& roots) {
    if (skipped_records_ > kNamedRecordLimit) {
        Add(Format("スキップしたレコード:ほか{}件", skipped_records_ - kNamedRecordLimit));
    }
    skipped_records_ = 0;
    if (lines_.empty()) return;

    const Path file = StorePaths(roots).ErrorLog();
    SaveFile(file, JoinLines(ReadLines(file)) + JoinLines(lines_));
    lines_.clear();
}

}  // namespace sorvan
