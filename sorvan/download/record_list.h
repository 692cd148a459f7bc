// Store files without an index line: one record a line.
#pragma once

#include <optional>

#include "sorvan/download/held_file.h"

namespace sorvan {

class RecordList : public HeldFile {
public:
    explicit RecordList(std::string_view content);

    std::string Content() const override;

    const Lines& Records() const { return records_; }
    void Append(TextView record) { Insert(records_.size(), record); }
    void Insert(std::size_t index, TextView record);
    void Replace(std::size_t index, TextView record);

private:
    Lines records_;
};

// Holds each key once, in the order of arrival.
class KeyedRecordList : public HeldFile {
public:
    static constexpr FieldSpan kWholeLine{1, 1 << 30};

    KeyedRecordList(std::string_view content, FieldSpan key) : KeyedRecordList(content, std::vector{key}) {}
    KeyedRecordList(std::string_view content, std::vector<FieldSpan> key_fields);

    std::string Content() const override;

    // The stored record that has the key of `record`.
    std::optional<TextView> Find(TextView record) const;
    // Replaces that record, or appends.
    void Put(TextView record);

private:
    Text KeyOf(TextView record) const;

    std::vector<FieldSpan> key_fields_;
    Lines records_;
    TextMap<std::size_t> places_;
};

}  // namespace sorvan
