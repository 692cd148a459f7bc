#include "tools/jvsample/record_writer.h"

#include <stdexcept>

namespace sorvan::sample {

RecordWriter::RecordWriter(Records& out, TextView kind, char data_kind, Date made) : out_(out), start_(out.size()) {
    Narrow(kind, 2).Letter(data_kind).Day(made);
}

RecordWriter& RecordWriter::Number(std::int64_t value, int width) {
    if (value < 0) throw std::logic_error("negative number in a record " + out_.substr(start_, 30));
    char digits[16];
    for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
    if (value != 0) return Fill('9', width);
    out_.append(digits, static_cast<std::size_t>(width));
    return *this;
}

RecordWriter& RecordWriter::Narrow(TextView text, int width) {
    const TextView kept = text.Length() > width ? LeftWholeCharacters(text, width) : text;
    out_ += kept.Bytes();
    return Blanks(width - kept.Length());
}

RecordWriter& RecordWriter::Wide(TextView text, int width) {
    static const std::string blanks = [] {
        std::string run;
        while (run.size() < 200) run += "　"_t.Bytes();
        return run;
    }();
    const std::string_view kept = text.Bytes().substr(0, static_cast<std::size_t>(width));
    out_.append(kept).append(blanks, 0, static_cast<std::size_t>(width) - kept.size());
    return *this;
}

RecordWriter& RecordWriter::Fill(char byte, int count) {
    out_.append(static_cast<std::size_t>(count), byte);
    return *this;
}

RecordWriter& RecordWriter::MeetingKey(const Meeting& meeting) {
    return Day(meeting.Day).Narrow(meeting.CourseCode, 2).Number(meeting.Kai, 2).Number(meeting.Nichi, 2);
}

RecordWriter& RecordWriter::Counts(const Placings& placings, int width) {
    if (placings == Placings{}) return Zeros(width * 6);
    for (int count : placings) Number(count, width);
    return *this;
}

void RecordWriter::End(int length) {
    const std::size_t written = out_.size() - start_;
    if (written != static_cast<std::size_t>(length)) {
        throw std::logic_error(
            fmt::format("record {} has {} bytes instead of {}", out_.substr(start_, 2), written, length));
    }
    out_ += "\r\n";
}

}  // namespace sorvan::sample
