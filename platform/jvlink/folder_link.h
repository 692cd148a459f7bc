// A JV-Link that delivers the records in a folder, called a feed:
//   <feed>/<data spec>/<yyyymmddhhmmss>-<any name>.jvd   for JVOpen
//   <feed>/<data spec>/<key>.jvd                         for JVRTOpen
// Each file holds CP932 records that end in CR LF; one that ends inside a record, as one without CRs does, is damaged.
// The feed stands for the server, so it is never changed.
#pragma once

#include "platform/jvlink/jvlink.h"
#include "platform/jvlink/record_reader.h"

namespace sorvan {

class FolderLink : public JVLink {
public:
    explicit FolderLink(Path feed) : feed_(std::move(feed)) {}

    int JVInit(TextView software_id) override;
    int JVSetUIProperties() override { return 0; }
    JVOpenResult JVOpen(TextView data_spec, TextView from_time, int option) override;
    int JVRTOpen(TextView data_spec, TextView key) override;
    int JVStatus() override;
    JVReadResult JVRead() override;
    void JVSkip() override;
    int JVFiledelete(TextView file_name) override;
    int JVClose() override;

    Text Version() override { return "0490"; }
    std::int64_t TotalReadKilobytes() override { return total_bytes_ / 1024; }
    std::int64_t FinishedFileBytes() override { return finished_file_bytes_; }
    void SetParentWindow(std::intptr_t) override {}

private:
    struct FeedFile {
        Text Name;
        Path File;
        std::int64_t Size;
    };

    // Each gives 0 or the error.
    int CheckClosed(TextView data_spec) const;
    int CheckOpen() const;

    int Open(const std::vector<Path>& files);
    void FinishFile();

    Path feed_;
    bool is_initialised_ = false;
    bool is_open_ = false;
    std::vector<FeedFile> files_;
    std::size_t current_ = 0;
    std::optional<RecordReader> reader_;
    std::int64_t total_bytes_ = 0;
    std::int64_t finished_file_bytes_ = 0;
};

}  // namespace sorvan
