#include "platform/jvlink/folder_link.h"

#include <algorithm>
#include <type_traits>

namespace sorvan {
namespace {

constexpr int kNoSoftwareId = -101;
constexpr int kBadDataSpec = -111;
constexpr int kBadFromTime = -112;
constexpr int kBadKey = -114;
constexpr int kBadOption = -115;
constexpr int kNotInitialised = -201;
constexpr int kNotClosed = -202;
constexpr int kNotOpen = -203;
constexpr int kUnreachable = -411;
constexpr int kDamagedContent = -403;
constexpr int kReadFailed = -502;
constexpr int kFileMissing = -503;

constexpr std::size_t kStampLength = 14;

bool IsNumber(TextView text) {
    return !text.IsEmpty() && std::ranges::all_of(text.Bytes(), IsDigit);
}

bool IsStamp(TextView text) {
    return text.Length() == kStampLength && IsNumber(text);
}

// Whether the name, as CP932 spells it, begins with a stamp later than `from_time`, a stamp too, followed by "-".
bool IsStampedLater(TextView name, TextView from_time) {
    const int dash = name.Find("-");
    if (dash == 0) return false;
    const TextView stamp = name.Left(dash - 1);
    return IsStamp(stamp) && stamp > from_time;
}

// The same, told by the name as the system spells it where it begins with ASCII, which every system spells alike. A
// name with another character there is spelt in CP932 first, as Windows may spell such a character as a digit or a "-".
bool IsNewer(const Path& name, TextView from_time) {
    const Path::string_type& spelt = name.native();
    const std::string_view from = from_time.Bytes();
    const auto is_ascii = [](auto unit) { return static_cast<std::make_unsigned_t<decltype(unit)>>(unit) < 0x80; };
    const std::size_t head = std::min(spelt.size(), kStampLength + 1);
    if (!std::all_of(spelt.begin(), spelt.begin() + static_cast<std::ptrdiff_t>(head), is_ascii)) {
        return IsStampedLater(ToText(name), from_time);
    }
    if (spelt.size() <= kStampLength || spelt[kStampLength] != '-') return false;
    bool is_later = false;  // than `from_time`, by the digits compared so far
    bool is_earlier = false;
    for (std::size_t at = 0; at < kStampLength; ++at) {
        const auto digit = spelt[at];
        if (digit < '0' || digit > '9') return false;
        if (!is_later && !is_earlier && digit != from[at]) (digit > from[at] ? is_later : is_earlier) = true;
    }
    return is_later;
}

bool IsDataSpec(TextView text) {
    return text.Length() == 4 &&
           std::ranges::all_of(text.Bytes(), [](char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z'); });
}

}  // namespace

int FolderLink::JVInit(TextView software_id) {
    is_initialised_ = !software_id.IsEmpty();
    return is_initialised_ ? 0 : kNoSoftwareId;
}

int FolderLink::CheckClosed(TextView data_spec) const {
    if (!is_initialised_) return kNotInitialised;
    if (is_open_) return kNotClosed;
    if (!IsDataSpec(data_spec)) return kBadDataSpec;
    return FolderExists(feed_) ? 0 : kUnreachable;
}

int FolderLink::CheckOpen() const {
    if (!is_initialised_) return kNotInitialised;
    return is_open_ ? 0 : kNotOpen;
}

JVOpenResult FolderLink::JVOpen(TextView data_spec, TextView from_time, int option) {
    if (const int error = CheckClosed(data_spec)) return {error};
    if (!IsStamp(from_time)) return {kBadFromTime};
    if (option < 1 || option > 4) return {kBadOption};

    // Most of a long feed is older than the from-time, which its names' stamps tell at a glance.
    const std::vector<Path> files = GetFilePaths(feed_ / ToPath(data_spec), "*-*.jvd",
                                                 [from_time](const Path& name) { return IsNewer(name, from_time); });
    if (const int code = Open(files)) return {code};
    const int count = static_cast<int>(files_.size());
    return {.ReadCount = count, .DownloadCount = count, .LastFileTimestamp = files_.back().Name.Left(kStampLength)};
}

int FolderLink::JVRTOpen(TextView data_spec, TextView key) {
    if (const int error = CheckClosed(data_spec)) return error;
    return IsNumber(key) ? Open({feed_ / ToPath(data_spec) / ToPath(key + ".jvd")}) : kBadKey;
}

// Also an open that finds nothing must be closed.
int FolderLink::Open(const std::vector<Path>& files) {
    is_open_ = true;
    for (const Path& file : files) {
        const std::optional<FileStamp> stamp = GetFileStamp(file);
        if (!stamp) continue;
        files_.push_back({ToText(file.filename()), file, stamp->Size});
        total_bytes_ += stamp->Size;
    }
    return files_.empty() ? jv::kNoData : 0;
}

int FolderLink::JVStatus() {
    if (const int error = CheckOpen()) return error;
    return static_cast<int>(files_.size());
}

JVReadResult FolderLink::JVRead() {
    if (const int error = CheckOpen()) return {error};
    if (current_ == files_.size()) return {};

    const TextView name = files_[current_].Name;
    try {
        if (!reader_) reader_.emplace(files_[current_].File, jv::kRecordSize);
        if (const TextView record = reader_->Next(); !record.IsEmpty()) {
            // Every record of the service ends in CR LF, and only one too long for the buffer is cut: one that came
            // without it was cut off by the end of its file, as the download of a damaged file is, or by a change of
            // the file's line ends.
            if (!record.EndsWith("\r\n") && record.Length() < jv::kRecordSize) return {kDamagedContent, {}, name};
            return {record.Length(), record, name};
        }
        if (reader_->EndedInsideRecord()) return {kDamagedContent, {}, name};
    } catch (const FileError& error) {
        return {.Code = FileExists(error.File()) ? kReadFailed : kFileMissing, .FileName = name};
    }
    FinishFile();
    return {.Code = jv::kEndOfFile, .FileName = name};
}

void FolderLink::JVSkip() {
    if (reader_) FinishFile();
}

void FolderLink::FinishFile() {
    reader_.reset();
    finished_file_bytes_ = files_[current_++].Size;
}

// There is no downloaded copy to remove: every open reads the feed anew.
int FolderLink::JVFiledelete(TextView) {
    return is_initialised_ ? 0 : kNotInitialised;
}

int FolderLink::JVClose() {
    is_open_ = false;
    reader_.reset();
    files_.clear();
    current_ = 0;
    total_bytes_ = finished_file_bytes_ = 0;
    return 0;
}

}  // namespace sorvan
