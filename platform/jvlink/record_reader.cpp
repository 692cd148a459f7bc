#include "platform/jvlink/record_reader.h"

#include <cstring>
#include <utility>

namespace sorvan {

RecordReader::RecordReader(const Path& file, std::size_t longest_record)
    : file_(file), longest_record_(longest_record), buffer_(std::make_unique_for_overwrite<char[]>(longest_record)) {}

TextView RecordReader::Next() {
    for (;;) {
        const std::string_view piece = NextPiece();
        const bool is_rest_of_cut_record = std::exchange(was_cut_, !piece.ends_with('\n'));
        if (piece.empty() || !is_rest_of_cut_record) return TextView::FromBytes(piece);
    }
}

std::string_view RecordReader::NextPiece() {
    std::size_t end = unread_.find('\n');
    while (end == std::string_view::npos && Refill()) end = unread_.find('\n');
    const std::string_view piece = end == std::string_view::npos ? unread_ : unread_.substr(0, end + 1);
    unread_.remove_prefix(piece.size());
    return piece;
}

bool RecordReader::Refill() {
    const std::size_t kept = unread_.size();
    if (kept == longest_record_) return false;
    if (kept > 0) std::memmove(buffer_.get(), unread_.data(), kept);
    const std::size_t added = file_.Read(buffer_.get() + kept, longest_record_ - kept);
    unread_ = {buffer_.get(), kept + added};
    return added > 0;
}

}  // namespace sorvan
