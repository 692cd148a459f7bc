// A store file in memory, in a form that a merge can search and change quickly.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/files.h"
#include "platform/text.h"

namespace sorvan {

template <class Value>
using TextMap = std::unordered_map<Text, Value, TextHash, std::equal_to<>>;
using TextSet = std::unordered_set<Text, TextHash, std::equal_to<>>;
// The bytes of a file as they were read, which a held file may keep rather than copy.
using SharedContent = std::shared_ptr<const std::string>;

// Every kind is made from the file's bytes, whatever they are; a missing file has none.
class HeldFile {
public:
    virtual ~HeldFile() = default;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    virtual std::string Content() const = 0;
    // Whether readers find its lines by their places (line_places.h), which are then saved beside it.
    virtual bool HasLinePlaces() const { return false; }
    // Whether it holds only the lines that were asked for, read by their places.
    virtual bool IsReadByPlaces() const { return false; }
    // Such a file keeps the lines that were asked for, which its weight leaves out, until it is told to let go of them:
    // the rows found in it are then gone, and are read again when they are asked for.
    virtual void LetGoOfLinesAskedFor() {}

    bool IsChanged() const { return changed_; }
    // Its content is now the file's.
    void MarkSaved() { changed_ = false; }
    // An estimate of the memory that it takes.
    std::size_t Weight() const { return weight_; }
    // Keeps `total` up to date with its weight from now on, as the sum of the files held together is asked for often.
    void CountWeightIn(std::size_t& total) {
        total_ = &total;
        total += weight_;
    }

protected:
    explicit HeldFile(std::string_view content) : weight_(EstimateWeight(content)) {}
    static std::size_t EstimateWeight(std::string_view content) { return content.size() / 2 * 3; }

    void MarkChanged() { changed_ = true; }
    // For a file that has read more of itself.
    void Reweigh(std::string_view content) { SetWeight(EstimateWeight(content)); }
    void MarkGrown(TextView added) {
        constexpr std::size_t kBookkeeping = 64;
        changed_ = true;
        SetWeight(weight_ + added.Bytes().size() + kBookkeeping);
    }

private:
    void SetWeight(std::size_t weight) {
        if (total_) *total_ = *total_ - weight_ + weight;
        weight_ = weight;
    }

    std::size_t weight_;
    std::size_t* total_ = nullptr;
    bool changed_ = false;
};

// The file among those that a step has loaded, read only the first time that it is asked for. Throws FileError.
template <class File, class... Arguments>
File& Loaded(std::map<Path, File>& files, const Path& path, const Arguments&... arguments) {
    auto found = files.find(path);
    if (found == files.end()) found = files.try_emplace(path, ReadFile(path).value_or(""), arguments...).first;
    return found->second;
}

}  // namespace sorvan
