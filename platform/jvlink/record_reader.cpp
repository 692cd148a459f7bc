#include "platform/jvlink/record_reader.h"

#include <cstring>
#include <utility>

namespace sorvan {

RecordReader::RecordReader(const Path& file, std::size_t longest_record)
    : file_(file), longest_record_(longest_record), buffer_(std::make_unique_for_overwrite<char[]>(longest_record)) {}

TextView RecordReader::Next() {
    for (;;) {
        const std::string_view piece = NextPiece();
        // A rest that the file's end cuts off is handed on, so that the damage shows; one that it cuts off where the
        // buffer ended leaves nothing to hand on.
        const bool is_cut_by_end = !ends_line_ && piece.size() < longest_record_;
        const bool is_rest_of_cut_record = std::exchange(was_cut_, !ends_line_ && !is_cut_by_end);
        ends_inside_record_ = piece.empty() && is_rest_of_cut_record;
        if (piece.empty() || !is_rest_of_cut_record || is_cut_by_end) return TextView::FromBytes(piece);
    }
}

std::string_view RecordReader::NextPiece() {
    std::size_t searched = 0;
    std::size_t end = std::string_view::npos;
    for (;;) {
        end = unread_.find('\n', searched);
        if (end != std::string_view::npos && IsLineEnd(end)) break;
        searched = end != std::string_view::npos ? end + 1 : unread_.size();
        if (end == std::string_view::npos && !Refill()) break;
    }
    ends_line_ = end != std::string_view::npos;
    const std::string_view piece = ends_line_ ? unread_.substr(0, end + 1) : unread_;
    unread_.remove_prefix(piece.size());
    ends_in_cr_ = piece.ends_with('\r');
    return piece;
}

// The CR may have ended the piece before, when a record too long was cut between the two.
bool RecordReader::IsLineEnd(std::size_t line_feed) const {
    return line_feed > 0 ? unread_[line_feed - 1] == '\r' : ends_in_cr_;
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
