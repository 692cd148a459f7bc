// JV-Link, the control through which the JRA-VAN Data Lab service delivers JV-Data, as the program uses it.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace sorvan {

// The results that callers tell apart. Every other negative one is an error.
namespace jv {
// Of JVOpen and JVRTOpen.
inline constexpr int kNoData = -1;
inline constexpr int kOpenCancelled = -2;
inline constexpr int kNoServiceKey = -303;
inline constexpr int kMaintenance = -504;
// Of JVRead.
inline constexpr int kEndOfFile = -1;
inline constexpr int kReadAgain = -2;
inline constexpr int kStillDownloading = -3;

// A longer record is cut.
inline constexpr int kRecordSize = 84000;
}  // namespace jv

// True for the results of JVRead after which the file is to be given to JVFiledelete.
constexpr bool IsDamagedFile(int read_code) {
    return read_code >= -403 && read_code <= -401;
}

constexpr TextView WithoutLineEnd(TextView record) {
    return record.EndsWith("\r\n") ? record.Left(record.Length() - 2) : record;
}

struct JVOpenResult {
    int Code = 0;
    int ReadCount = 0;       // files to read
    int DownloadCount = 0;   // those of them that must be downloaded first
    Text LastFileTimestamp;  // the next from-time
};

// The texts last until the next call.
struct JVReadResult {
    int Code = 0;     // above 0: the record's length; 0: all is read
    TextView Record;  // with its CR LF
    TextView FileName;
};

class JVLink {
public:
    virtual ~JVLink() = default;

    virtual int JVInit(TextView software_id) = 0;
    // JV-Link's own dialog for the service key.
    virtual int JVSetUIProperties() = 0;
    // Opens what is newer than `from_time` (yyyymmddhhmmss). Option 1 is regular, 2 this week's, 4 a set-up.
    virtual JVOpenResult JVOpen(TextView data_spec, TextView from_time, int option) = 0;
    // Opens the race-day data of a date or a race key.
    virtual int JVRTOpen(TextView data_spec, TextView key) = 0;
    // The number of files downloaded so far.
    virtual int JVStatus() = 0;
    virtual JVReadResult JVRead() = 0;
    // Ends the current file; JVRead goes on with the next one and reports no end of this one.
    virtual void JVSkip() = 0;
    virtual int JVFiledelete(TextView file_name) = 0;
    virtual int JVClose() = 0;

    // Four digits.
    virtual Text Version() = 0;
    virtual std::int64_t TotalReadKilobytes() = 0;
    virtual std::int64_t FinishedFileBytes() = 0;
    // The owner of JV-Link's dialogs.
    virtual void SetParentWindow(std::intptr_t handle) = 0;
};

}  // namespace sorvan
