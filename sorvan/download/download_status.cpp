#include "sorvan/download/download_status.h"

namespace sorvan {
namespace {

constexpr std::chrono::milliseconds kPumpInterval{30};

}  // namespace

Text CountOf(std::ptrdiff_t done, std::ptrdiff_t total, int width) {
    return Format("{0:{2}}/{1:{2}}", done, total, width);
}

void DownloadStatus::KeepAlive() {
    if (CoarseClock::now() - last_pump_ < kPumpInterval) return;
    progress_.ProcessMessages();
    last_pump_ = CoarseClock::now();
    is_count_stale_ = true;
}

void DownloadStatus::SetLabels(TextView label1, TextView label2) {
    if (label1 != label1_ || label1.IsEmpty()) progress_.SetLabel1(label1);
    label1_ = label1;
    progress_.SetLabel2(label2);
}

void DownloadStatus::ShowStored(TextView label1, int count, const Path& file) {
    if (label1 == label1_ && !is_count_stale_) return;
    is_count_stale_ = false;
    SetLabels(label1, Format("{:6} [{}]", count, ToText(file.filename())));
}

}  // namespace sorvan
