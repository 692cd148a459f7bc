#include "sorvan/download/record_list.h"

#include "platform/files.h"

namespace sorvan {

RecordList::RecordList(std::string_view content) : HeldFile(content) {
    for (const TextView line : SplitLines(content)) records_.emplace_back(line);
}

std::string RecordList::Content() const {
    return JoinLines(records_);
}

void RecordList::Insert(std::size_t index, TextView record) {
    records_.emplace(records_.begin() + static_cast<std::ptrdiff_t>(index), record);
    MarkGrown(record);
}

void RecordList::Replace(std::size_t index, TextView record) {
    if (records_[index] == record) return;
    records_[index] = record;
    MarkChanged();
}

KeyedRecordList::KeyedRecordList(std::string_view content, std::vector<FieldSpan> key_fields)
    : HeldFile(content), key_fields_(std::move(key_fields)) {
    for (const TextView line : SplitLines(content)) {
        places_.emplace(KeyOf(line), records_.size());
        records_.emplace_back(line);
    }
}

Text KeyedRecordList::KeyOf(TextView record) const {
    Text key;
    for (const FieldSpan field : key_fields_) key += record.Field(field);
    return key;
}

std::string KeyedRecordList::Content() const {
    return JoinLines(records_);
}

std::optional<TextView> KeyedRecordList::Find(TextView record) const {
    const auto place = places_.find(KeyOf(record));
    return place == places_.end() ? std::nullopt : std::optional(records_[place->second].View());
}

void KeyedRecordList::Put(TextView record) {
    const auto [place, is_new] = places_.try_emplace(KeyOf(record), records_.size());
    if (is_new) {
        records_.emplace_back(record);
        MarkGrown(record);
    } else if (records_[place->second] != record) {
        records_[place->second] = record;
        MarkChanged();
    }
}

}  // namespace sorvan
