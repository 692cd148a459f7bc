// Streams the records of a file through a buffer of fixed size.
#pragma once

#include "platform/files.h"

namespace sorvan {

// Throws FileError.
class RecordReader {
public:
    RecordReader(const Path& file, std::size_t longest_record);

    // The next record with its line end, valid until the next call; empty at the end of the file. Only CR LF ends a
    // record: a line feed alone is one of its bytes. Of a record that is too long, only the beginning; one that the
    // file's end cuts off comes without its line end.
    TextView Next();
    // At the end of the file: whether the file ended inside a record that was cut where the buffer ended.
    bool EndedInsideRecord() const { return ends_inside_record_; }

private:
    // Up to the next line end, or as much as a record may hold.
    std::string_view NextPiece();
    bool IsLineEnd(std::size_t line_feed) const;
    bool Refill();

    FileReader file_;
    std::size_t longest_record_;
    std::unique_ptr<char[]> buffer_;
    std::string_view unread_;
    bool was_cut_ = false;
    bool ends_line_ = false;  // the last piece
    bool ends_in_cr_ = false;
    bool ends_inside_record_ = false;
};

}  // namespace sorvan
