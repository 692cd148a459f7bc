#include "sorvan/store/file_cache.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace sorvan {
namespace {

bool EndsLine(char byte) {
    return byte == '\r' || byte == '\n';
}

// Up to the line's end. Each end is searched for on its own, which is far quicker than looking for either; a "\n" only
// before the first "\r", as lines mostly end in both.
std::size_t LineLength(std::string_view bytes) {
    const std::size_t carriage_return = std::min(bytes.find('\r'), bytes.size());
    return std::min(bytes.substr(0, carriage_return).find('\n'), carriage_return);
}

struct LineAtItsPlace {
    std::string_view Line;  // without its end
    bool IsCutOff = false;  // it has no end
};

// A line read at its place together with the byte before it, unless it is the first line. A file changed in place
// since its places were read shows here: the bytes then don't begin after a line's end, or don't end with the one
// line's end that they hold. Only the last line may lack its end.
std::optional<LineAtItsPlace> LineAtPlace(std::string_view bytes, bool first, bool last) {
    if (!first) {
        const char before = bytes.front();
        bytes.remove_prefix(1);
        if (!EndsLine(before) || (before == '\r' && bytes.starts_with('\n'))) return std::nullopt;
    }
    const std::size_t length = LineLength(bytes);
    const std::string_view end = bytes.substr(length);
    if (end == "\r\n" || end == "\r" || end == "\n") return LineAtItsPlace{bytes.substr(0, length)};
    if (last && end.empty()) return LineAtItsPlace{bytes, true};
    return std::nullopt;
}

// Those with an open reader, the one used last first: enough for the training days that a race's horses walk in turn,
// and few beside the handles that a process may hold.
constexpr std::size_t kOpenReaders = 64;

// What a read of a few lines may take beyond them so as to make one call of several.
constexpr std::size_t kMostBytesBetween = 8 << 10;

// Where a line is read from: with the byte before it, unless it is the first, so that a change in place shows.
std::size_t ReadFrom(const std::vector<std::uint32_t>& starts, std::size_t line) {
    return starts[line] - (line > 0 ? 1 : 0);
}

struct ByteRange {
    std::size_t First = 0;
    std::size_t End = 0;
};

// The bytes that hold all the lines asked for, where they lie near enough to come in one call: a call costs more than
// the few pages between them. Numbers that are no line of the file are left out.
std::optional<ByteRange> ReadTogether(const std::vector<std::uint32_t>& starts, std::span<const int> numbers,
                                      int line_count) {
    std::size_t first = std::numeric_limits<std::size_t>::max();
    std::size_t end = 0;
    std::size_t wanted = 0;
    for (const int number : numbers) {
        if (number < 0 || number >= line_count) continue;
        const auto line = static_cast<std::size_t>(number);
        first = std::min(first, ReadFrom(starts, line));
        end = std::max<std::size_t>(end, starts[line + 1]);
        wanted += starts[line + 1] - ReadFrom(starts, line);
    }
    if (end > first && end - first <= wanted + kMostBytesBetween) return ByteRange{first, end};
    return std::nullopt;
}

std::list<const FileLines*>& WithOpenReaders() {
    static std::list<const FileLines*> files;
    return files;
}

// Counts the checks of the copies, of every cache: a reader kept open compares its file with its places once in each.
std::uint64_t checks = 1;

}  // namespace

void FileLines::KeepOpen() const {
    std::list<const FileLines*>& open = WithOpenReaders();
    // Each read brings its file to the front: its place is kept rather than looked for among the others.
    if (is_open_listed_) {
        open.splice(open.begin(), open, open_place_);
    } else {
        open_place_ = open.insert(open.begin(), this);
        is_open_listed_ = true;
    }
    if (open.size() > kOpenReaders) {
        const FileLines* const oldest = open.back();
        oldest->reader_.reset();
        oldest->is_open_listed_ = false;
        open.pop_back();
    }
}

namespace {

std::size_t WeightOf(const Path::string_type& name, const StoreFile& file, const FileLines* part) {
    return name.size() + file.Weight() + (part ? sizeof(FileLines) + sizeof(std::uint32_t) * part->LineCount() : 0);
}

std::optional<LinePlaces> ReadLinePlaces(const Path& path) {
    try {
        const std::optional<std::string> bytes = ReadFile(LinePlacesFile(path));
        if (bytes) return DecodeLinePlaces(*bytes);
    } catch (const FileError&) {
        // Without its places, the file is read whole.
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<const FileLines> FileLines::Open(const Path& path, const FileStamp& stamp) {
    std::optional<LinePlaces> places = ReadLinePlaces(path);
    if (!places || places->Of != stamp) return nullptr;
    return Open(path, std::move(*places));
}

std::shared_ptr<const FileLines> FileLines::Open(const Path& path) {
    std::optional<LinePlaces> places = ReadLinePlaces(path);
    if (!places) return nullptr;
    try {
        return Open(path, std::move(*places));
    } catch (const FileError&) {
        return nullptr;  // gone, perhaps, or no file at all: looking at its name tells
    }
}

std::shared_ptr<const FileLines> FileLines::Open(const Path& path, LinePlaces places) {
    if (places.LineCount() == 0) return nullptr;
    auto reader = std::make_unique<FileReader>(path);
    if (reader->Stamp() != places.Of) return nullptr;
    std::string head(places.Starts[1], '\0');
    if (reader->Read(head.data(), head.size()) != head.size()) return nullptr;
    auto lines =
        std::make_shared<FileLines>(path, std::move(places), std::make_shared<const StoreFile>(std::move(head)));
    lines->reader_ = std::move(reader);
    lines->reader_checked_ = checks;
    lines->KeepOpen();
    return lines;
}

FileLines::~FileLines() {
    if (is_open_listed_) WithOpenReaders().erase(open_place_);
}

FileReader* FileLines::Reader() const {
    if (!reader_) {
        try {
            reader_ = std::make_unique<FileReader>(path_);
        } catch (const FileError&) {
            return nullptr;  // gone, perhaps: the whole file tells
        }
        reader_checked_ = 0;
    }
    KeepOpen();
    if (reader_checked_ == checks) return reader_.get();
    if (reader_->Stamp() != places_->Of) return nullptr;
    reader_checked_ = checks;
    return reader_.get();
}

std::optional<Lines> FileLines::WholeLines(std::span<const int> numbers) const {
    return ReadLines(numbers, Cut::Dropped);
}

std::optional<Text> FileLines::WholeLine(int number) const {
    std::optional<Lines> lines = WholeLines(std::span(&number, 1));
    if (!lines) return std::nullopt;
    return std::move(lines->front());
}

std::optional<Lines> FileLines::SomeLines(std::span<const int> numbers) const {
    return ReadLines(numbers, Cut::Kept);
}

std::optional<Lines> FileLines::ReadLines(std::span<const int> numbers, Cut cut) const {
    Lines lines;
    if (!places_) {
        for (const int number : numbers)
            lines.emplace_back(cut == Cut::Dropped ? head_->WholeLine(number) : head_->Line(number));
        return lines;
    }
    const std::vector<std::uint32_t>& starts = places_->Starts;
    FileReader* const reader = Reader();
    if (!reader) return std::nullopt;
    const std::optional<ByteRange> together = ReadTogether(starts, numbers, LineCount());
    std::string bytes;
    if (together) {
        bytes.resize(together->End - together->First);
        if (reader->ReadAt(together->First, bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
    }

    lines.reserve(numbers.size());
    for (const int number : numbers) {
        if (number < 0 || number >= LineCount()) {
            lines.emplace_back();
            continue;
        }
        const auto line = static_cast<std::size_t>(number);
        const std::size_t from = ReadFrom(starts, line);
        const std::size_t size = starts[line + 1] - from;
        std::string_view span;
        if (together) {
            span = std::string_view(bytes).substr(from - together->First, size);
        } else {
            bytes.resize(size);
            if (reader->ReadAt(from, bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
            span = bytes;
        }
        const std::optional<LineAtItsPlace> own = LineAtPlace(span, line == 0, number + 1 == LineCount());
        if (!own) return std::nullopt;
        // The last line may have been cut off.
        if (cut == Cut::Dropped && own->IsCutOff) {
            lines.emplace_back();
        } else if (numbers.size() == 1) {
            // A line read by itself, as most are, keeps the bytes that it was read into.
            const auto at = static_cast<std::size_t>(own->Line.data() - bytes.data());
            const std::size_t length = own->Line.size();
            bytes.erase(0, at);
            bytes.resize(length);
            lines.push_back(Text::TakeBytes(std::move(bytes)));
        } else {
            lines.emplace_back(TextView::FromBytes(own->Line));
        }
    }
    return lines;
}

std::optional<std::string> FileLines::Content() const {
    if (!places_) return std::string(head_->Content());
    // What is read whole is compared with its places each time: a change in place needn't move a line's end.
    FileReader* const reader = Reader();
    if (!reader || reader->Stamp() != places_->Of) return std::nullopt;
    std::string content(places_->Starts.back(), '\0');
    if (reader->ReadAt(0, content.data(), content.size()) != content.size()) return std::nullopt;
    return content;
}

// Our own writes can follow each other faster than a file's time moves on, so they don't rely on the stamp.
FileCache::FileCache(std::size_t budget_bytes)
    : budget_(budget_bytes), watch_([this](FileAccess access, const Path& path) {
          if (access != FileAccess::Read) Drop(path.native());
      }) {}

namespace {

// Nothing for a missing file. Only a name that leads nowhere is one: anything else read as empty would be saved over.
std::optional<FileStamp> StampOrMissing(const Path& path) {
    errno = 0;
    std::optional<FileStamp> stamp = GetFileStamp(path);
    const int why = errno;
    if (!stamp && why != ENOENT && why != ENOTDIR)
        throw FileError(path, FailureReason(FileAction::Read, std::strerror(why != 0 ? why : EIO)));
    return stamp;
}

}  // namespace

std::optional<FileCache::Place> FileCache::Held(const Path::string_type& name) {
    const auto known = by_name_.find(name);
    if (known == by_name_.end()) return std::nullopt;
    Entry& entry = *known->second;
    if (!entry.Checked) {
        std::optional<FileStamp> stamp;
        try {
            stamp = StampOrMissing(Path(name));
        } catch (const FileError&) {
            Drop(name);
            throw;
        }
        if (entry.Stamp != stamp) {
            Drop(name);
            return std::nullopt;
        }
        entry.Checked = true;
    }
    entries_.splice(entries_.begin(), entries_, known->second);
    return entries_.begin();
}

// A caller that has the Path already lends it to the read, which then needn't make it again from the name.
SharedFile FileCache::Get(const Path& path) {
    std::optional<SharedFile> held = HeldWhole(path.native());
    return held ? std::move(*held) : ReadWhole(path);
}

SharedFile FileCache::Get(const Path::string_type& name) {
    std::optional<SharedFile> held = HeldWhole(name);
    return held ? std::move(*held) : ReadWhole(Path(name));
}

std::optional<SharedFile> FileCache::HeldWhole(const Path::string_type& name) {
    if (const std::optional<Place> held = Held(name)) {
        if (!(*held)->Part) return (*held)->File;
        Drop(name);
    }
    return std::nullopt;
}

// A file that isn't held is read at once: the open file gives its stamp, which is taken before the read.
SharedFile FileCache::ReadWhole(const Path& path) {
    std::optional<StampedContent> read = ReadStampedFile(path);
    if (!read) {
        Keep(path.native(), std::nullopt, missing_, nullptr);
        return missing_;
    }
    SharedFile file = std::make_shared<const StoreFile>(std::move(read->Content));
    Keep(path.native(), read->Stamp, file, nullptr);
    return file;
}

SharedLines FileCache::GetLines(const Path& path) {
    if (const std::optional<Place> held = Held(path.native())) return LinesOf(**held);
    // Opened by its places at once: the stamp that they name is compared with the open file's own, which spares a
    // look-up of its name.
    if (SharedLines part = FileLines::Open(path)) {
        Keep(path.native(), part->Stamp(), part->SharedHead(), part);
        return part;
    }
    return LinesNotHeld(path, [&](const FileStamp& stamp) { return FileLines::Open(path, stamp); });
}

SharedLines FileCache::GetLines(const Path& path, const LinePlacesOf& places_of) {
    if (const std::optional<Place> held = Held(path.native())) return LinesOf(**held);
    return LinesNotHeld(path, [&](const FileStamp& stamp) -> SharedLines {
        std::optional<LinePlaces> places = places_of(stamp);
        return places ? FileLines::Open(path, std::move(*places)) : nullptr;
    });
}

SharedLines FileCache::LinesOf(const Entry& entry) {
    return entry.Part ? entry.Part : std::make_shared<const FileLines>(entry.File);
}

SharedLines FileCache::LinesNotHeld(const Path& path, const std::function<SharedLines(const FileStamp&)>& open) {
    // Taken before the read: a change in between then costs one more read, and is never missed.
    const std::optional<FileStamp> stamp = StampOrMissing(path);
    if (!stamp) {
        Keep(path.native(), std::nullopt, missing_, nullptr);
        return std::make_shared<const FileLines>(missing_);
    }
    if (SharedLines part = open(*stamp)) {
        Keep(path.native(), *stamp, part->SharedHead(), part);
        return part;
    }
    return std::make_shared<const FileLines>(Get(path));
}

void FileCache::Keep(const Path::string_type& name, const std::optional<FileStamp>& stamp, SharedFile file,
                     SharedLines part) {
    const std::size_t weight = WeightOf(name, *file, part.get());
    if (weight > budget_) return;
    while (weight_ + weight > budget_) Drop(entries_.back().Name);
    entries_.push_front({name, stamp, std::move(file), std::move(part), weight});
    by_name_.emplace(name, entries_.begin());
    weight_ += weight;
}

void FileCache::CheckAgain() {
    for (Entry& entry : entries_) entry.Checked = false;
    ++checks;
}

void FileCache::Drop(const Path::string_type& name) {
    const auto known = by_name_.find(name);
    if (known == by_name_.end()) return;
    weight_ -= known->second->Weight;
    entries_.erase(known->second);
    by_name_.erase(known);
}

}  // namespace sorvan
