#include "platform/files.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <set>

#include "platform/os.h"

namespace sorvan {
namespace {

namespace fs = std::filesystem;

using Stream = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Never destroyed, so that an object with static lifetime can hold a FileWatch.
std::vector<const FileWatch::Observer*>& Observers() {
    static auto* const observers = new std::vector<const FileWatch::Observer*>;
    return *observers;
}

// Relaxed: they are only read for figures, never to order other work.
std::atomic<std::uint64_t> bytes_read{0};
std::atomic<std::uint64_t> bytes_written{0};

std::set<Path::string_type>& UnsyncedFiles() {
    static std::set<Path::string_type> files;
    return files;
}

void Announce(FileAccess access, const Path& file) {
    for (const FileWatch::Observer* observer : Observers()) (*observer)(access, file);
}

[[noreturn]] void FailWithErrno(const Path& file, FileAction action) {
    throw FileError(file, FailureReason(action, std::strerror(errno)));
}

Stream Open(const Path& file, os::OpenMode mode) {
    Stream stream(os::OpenFile(file, mode), std::fclose);
    if (!stream && errno == ENOENT && mode != os::OpenMode::Read) {
        MakeFolders(file.parent_path());
        stream.reset(os::OpenFile(file, mode));
    }
    if (!stream) FailWithErrno(file, mode == os::OpenMode::Read ? FileAction::Read : FileAction::Write);
    return stream;
}

std::size_t ReadInto(const Path& file, std::FILE* stream, char* buffer, std::size_t size) {
    const std::size_t count = std::fread(buffer, 1, size, stream);
    if (std::ferror(stream)) FailWithErrno(file, FileAction::Read);
    bytes_read.fetch_add(count, std::memory_order_relaxed);
    return count;
}

void Write(const Path& file, os::OpenMode open_mode, std::string_view content, SaveMode mode) {
    Stream stream = Open(file, open_mode);
    if (!content.empty() && std::fwrite(content.data(), content.size(), 1, stream.get()) != 1)
        FailWithErrno(file, FileAction::Write);
    bytes_written.fetch_add(content.size(), std::memory_order_relaxed);
    if (mode != SaveMode::Deferred && !os::SyncFile(stream.get())) FailWithErrno(file, FileAction::Write);
    if (std::fclose(stream.release()) != 0) FailWithErrno(file, FileAction::Write);
}

// A save writes this sibling whole and then renames it over the file, so that a failure leaves the old file as it
// was.
Path SavingSibling(const Path& file) {
    return Path(file).concat(".saving");
}

void KeepName(const Path& file, SaveMode mode) {
    if (mode == SaveMode::Deferred) {
        UnsyncedFiles().insert(file.native());
    } else if (!os::SyncFolder(file.parent_path())) {
        FailWithErrno(file, FileAction::Write);
    }
}

void Rename(const Path& source, const Path& target) {
    std::error_code error;
    fs::rename(source, target, error);
    if (error) throw FileError(target, FailureReason(FileAction::Write, error.message()));
}

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool Matches(std::u16string_view name, std::u16string_view mask) {
    for (; !mask.empty() && mask.front() != u'*'; mask.remove_prefix(1), name.remove_prefix(1)) {
        if (name.empty() || (mask.front() != u'?' && Lower(mask.front()) != Lower(name.front()))) return false;
    }
    if (mask.empty()) return name.empty();
    for (std::size_t skipped = 0; skipped <= name.size(); ++skipped) {
        if (Matches(name.substr(skipped), mask.substr(1))) return true;
    }
    return false;
}

std::string Utf8Name(const Path& path) {
    const std::u8string name = path.u8string();
    return {name.begin(), name.end()};
}

// An editor that saved the file in UTF-8 or UTF-16 put a mark before it, which no CP932 text begins with.
std::string FromMarkedUnicode(std::string content) {
    constexpr std::string_view kUtf8 = "\xEF\xBB\xBF";
    if (content.starts_with(kUtf8)) return std::string(Text::FromUtf8(content.substr(kUtf8.size())).Bytes());
    const bool little = content.starts_with("\xFF\xFE");
    if (!little && !content.starts_with("\xFE\xFF")) return content;
    std::u16string units;
    for (std::size_t at = 2; at + 1 < content.size(); at += 2) {
        const auto low = static_cast<unsigned char>(content[little ? at : at + 1]);
        const auto high = static_cast<unsigned char>(content[little ? at + 1 : at]);
        units += static_cast<char16_t>(high << 8 | low);
    }
    return std::string(Text::FromUtf16(units).Bytes());
}

// The wanted entries of a folder whose names match `mask`, each with its name as CP932 spells it, in the order of
// those names. Two names that CP932 spells alike keep an order of their own.
std::vector<std::pair<Text, Path>> SortedEntries(const Path& folder, TextView mask,
                                                 const std::function<bool(const Path& name)>& is_wanted) {
    const std::u16string wide_mask = ToUtf16(mask);
    std::vector<std::pair<Text, Path>> entries;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!is_wanted(entry->path().filename())) continue;
        Text name = ToText(entry->path().filename());
        if (Matches(ToUtf16(name), wide_mask)) entries.emplace_back(std::move(name), entry->path());
    }
    std::ranges::sort(entries, [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    return entries;
}

}  // namespace

Path ToPath(TextView name) {
    const std::string utf8 = ToUtf8(name);
    return std::u8string(utf8.begin(), utf8.end());
}

Text ToText(const Path& path) {
    return Text::FromUtf8(Utf8Name(path));
}

Text FolderText(const Path& folder) {
    return ToText(folder / "");
}

std::string FailureReason(FileAction action, std::string_view system_words) {
    constexpr std::array<std::string_view, 3> kActions = {"読み込めません", "書き込めません",
                                                          "フォルダを作成できません"};
    return std::string(kActions[static_cast<std::size_t>(action)])
        .append("（")
        .append(os::SystemWordsToUtf8(system_words))
        .append("）");
}

// A failure that no file is to blame for is told by its reason alone.
FileError::FileError(const Path& file, std::string_view reason)
    : std::runtime_error(file.empty() ? std::string(reason) : Utf8Name(file).append(": ").append(reason)),
      file_(file),
      reason_(reason) {}

Text ErrorText(const std::exception& error) {
    const Text what = Text::FromUtf8(error.what());
    if (dynamic_cast<const FileError*>(&error) != nullptr) return what;
    return "エラーが発生しました。\n\n"_t + what;
}

std::optional<FileStamp> GetFileStamp(const Path& file) {
    return os::Stamp(file);
}

bool FileExists(const Path& file) {
    return os::Stamp(file).has_value();
}

bool FolderExists(const Path& folder) {
    std::error_code ignored;
    return fs::is_directory(folder, ignored);
}

Lines GetFileList(const Path& folder, TextView mask) {
    Lines names;
    for (auto& [name, path] : SortedEntries(folder, mask, [](const Path&) { return true; })) {
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<Path> GetFilePaths(const Path& folder, TextView mask) {
    return GetFilePaths(folder, mask, [](const Path&) { return true; });
}

std::vector<Path> GetFilePaths(const Path& folder, TextView mask,
                               const std::function<bool(const Path& name)>& is_wanted) {
    std::vector<std::pair<Text, Path>> entries = SortedEntries(folder, mask, is_wanted);
    std::vector<Path> paths;
    paths.reserve(entries.size());
    for (auto& [name, path] : entries) paths.push_back(std::move(path));
    return paths;
}

Path FindFile(const Path& folder, TextView name) {
    Path exact = folder / ToPath(name);
    std::error_code error;
    if (fs::exists(exact, error) || name.IsEmpty()) return exact;
    const std::u16string wanted = ToUtf16(name);
    const auto same = [&](const std::u16string& other) {
        return std::ranges::equal(other, wanted, [](char16_t a, char16_t b) { return Lower(a) == Lower(b); });
    };
    std::optional<std::pair<Text, Path>> found;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        Text entry_name = ToText(entry->path().filename());
        // Two names that CP932 spells alike are told apart by their own spelling, as GetFilePaths orders them.
        if (same(ToUtf16(entry_name)) &&
            (!found || entry_name < found->first || (entry_name == found->first && entry->path() < found->second))) {
            found.emplace(std::move(entry_name), entry->path());
        }
    }
    return found ? std::move(found->second) : exact;
}

std::optional<std::uint64_t> GetFreeBytes(const Path& path) {
    std::error_code error;
    Path existing = fs::absolute(path, error);
    while (existing.has_relative_path() && !fs::exists(existing, error)) existing = existing.parent_path();
    const fs::space_info space = fs::space(existing, error);
    return error ? std::nullopt : std::optional<std::uint64_t>(space.available);
}

std::optional<std::string> ReadFile(const Path& file) {
    std::optional<StampedContent> read = ReadStampedFile(file);
    if (!read) return std::nullopt;
    return std::move(read->Content);
}

std::optional<StampedContent> ReadStampedFile(const Path& file) {
    errno = 0;
    Stream stream(os::OpenFile(file, os::OpenMode::Read), std::fclose);
    if (!stream) {
        // Only a name that leads nowhere is a missing file. Anything else read as empty would be saved over.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        FailWithErrno(file, FileAction::Read);
    }
    // The size of the file that is open, whatever bears its name by now; and one look-up of the name fewer.
    const std::optional<FileStamp> stamp = os::StampOf(stream.get());
    if (!stamp) FailWithErrno(file, FileAction::Read);
    Announce(FileAccess::Read, file);
    // One byte to spare shows whether the file has grown meanwhile.
    std::string content(static_cast<std::size_t>(stamp->Size) + 1, '\0');
    std::size_t filled = ReadInto(file, stream.get(), content.data(), content.size());
    while (filled == content.size()) {
        content.resize(2 * filled);
        filled += ReadInto(file, stream.get(), content.data() + filled, content.size() - filled);
    }
    content.resize(filled);
    return StampedContent{std::move(content), *stamp};
}

Lines ReadLines(const Path& file) {
    const std::string content = ReadFile(file).value_or("");
    const std::vector<TextView> lines = SplitLines(content);
    return Lines(lines.begin(), lines.end());
}

Lines ReadEditedLines(const Path& file) {
    const std::string content = FromMarkedUnicode(ReadFile(file).value_or(""));
    const std::vector<TextView> lines = SplitLines(content);
    return Lines(lines.begin(), lines.end());
}

std::vector<TextView> SplitLines(std::string_view content) {
    std::vector<TextView> lines;
    // Each of the two ends is searched for once, which is much quicker than looking for either.
    std::size_t cr = content.find('\r');
    std::size_t lf = content.find('\n');
    for (std::size_t start = 0; start < content.size();) {
        if (cr < start) cr = content.find('\r', start);
        if (lf < start) lf = content.find('\n', start);
        const std::size_t end = std::min({cr, lf, content.size()});
        lines.push_back(TextView::FromBytes(content.substr(start, end - start)));
        start = end + (end == cr && lf == cr + 1 ? 2 : 1);
    }
    return lines;
}

std::string JoinLines(const Lines& lines) {
    std::size_t size = 0;
    for (const Text& line : lines) size += line.Bytes().size() + 2;
    std::string content;
    content.reserve(size);
    for (const Text& line : lines) content.append(line.Bytes()).append("\r\n");
    return content;
}

FileReader::FileReader(const Path& file) : path_(file), file_(nullptr, std::fclose) {
    Announce(FileAccess::Read, file);
    file_ = Open(file, os::OpenMode::Read);
}

std::size_t FileReader::Read(char* buffer, std::size_t size) {
    return ReadInto(path_, file_.get(), buffer, size);
}

std::size_t FileReader::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
    const std::optional<std::size_t> count = os::ReadAt(file_.get(), offset, buffer, size);
    if (!count) FailWithErrno(path_, FileAction::Read);
    bytes_read.fetch_add(*count, std::memory_order_relaxed);
    return *count;
}

FileStamp FileReader::Stamp() const {
    const std::optional<FileStamp> stamp = os::StampOf(file_.get());
    if (!stamp) FailWithErrno(path_, FileAction::Read);
    return *stamp;
}

void SaveFile(const Path& file, std::string_view content, SaveMode mode) {
    SaveStampedFile(file, content, mode);
}

FileStamp SaveStampedFile(const Path& file, std::string_view content, SaveMode mode) {
    Announce(FileAccess::Write, file);
    const Path sibling = SavingSibling(file);
    std::optional<FileStamp> stamp;
    try {
        Write(sibling, mode == SaveMode::OwnerOnly ? os::OpenMode::ReplaceOwnerOnly : os::OpenMode::Replace, content,
              mode);
        // A rename keeps it.
        stamp = os::Stamp(sibling);
        if (!stamp) FailWithErrno(sibling, FileAction::Write);
        Rename(sibling, file);
    } catch (const FileError& error) {
        std::error_code ignored;
        fs::remove(sibling, ignored);
        // The sibling is gone by now: the user is told of the file they know.
        if (error.File() == sibling) throw FileError(file, error.Reason());
        throw;
    }
    KeepName(file, mode);
    return *stamp;
}

void SaveLines(const Path& file, const Lines& lines, SaveMode mode) {
    SaveFile(file, JoinLines(lines), mode);
}

void SaveFiles(const std::vector<std::pair<Path, std::string>>& files) {
    std::vector<Path> siblings;
    const auto remove_siblings_from = [&](std::size_t first) {
        std::error_code ignored;
        for (std::size_t index = first; index < siblings.size(); ++index) fs::remove(siblings[index], ignored);
    };
    try {
        for (const auto& [file, content] : files) {
            Announce(FileAccess::Write, file);
            siblings.push_back(SavingSibling(file));
            Write(siblings.back(), os::OpenMode::Replace, content, SaveMode::Deferred);
        }
        if (!siblings.empty() && !os::SyncFiles(siblings)) FailWithErrno(siblings.front(), FileAction::Write);
    } catch (const FileError& error) {
        remove_siblings_from(0);
        // The user is told of the file they know.
        const auto failed = std::ranges::find(siblings, error.File());
        if (failed != siblings.end()) throw FileError(files[failed - siblings.begin()].first, error.Reason());
        throw;
    }
    std::vector<Path> names;
    for (std::size_t index = 0; index < files.size(); ++index) {
        try {
            Rename(siblings[index], files[index].first);
        } catch (const FileError&) {
            remove_siblings_from(index);
            throw;
        }
        names.push_back(files[index].first);
    }
    if (!names.empty() && !os::SyncFiles(names)) FailWithErrno(names.front(), FileAction::Write);
}

void CopyFileTo(const Path& source, const Path& target, SaveMode mode) {
    const std::optional<std::string> content = ReadFile(source);
    if (!content) throw FileError(source, "ファイルが見つかりません。");
    SaveFile(target, *content, mode);
}

void RenameFile(const Path& source, const Path& target) {
    Announce(FileAccess::Write, target);
    Announce(FileAccess::Remove, source);
    std::error_code error;
    fs::rename(source, target, error);
    if (error) {
        MakeFolders(target.parent_path());
        Rename(source, target);
    }
    KeepName(target, SaveMode::Deferred);
}

void RenameFolder(const Path& source, const Path& target) {
    // Only a watcher needs to know what is in it.
    if (!Observers().empty()) {
        std::error_code error;
        for (fs::recursive_directory_iterator entry(source, error), end; !error && entry != end;
             entry.increment(error)) {
            if (!entry->is_regular_file(error)) continue;
            Announce(FileAccess::Write, target / entry->path().lexically_relative(source));
            Announce(FileAccess::Remove, entry->path());
        }
        if (error) throw FileError(source, FailureReason(FileAction::Read, error.message()));
    }
    Rename(source, target);
    KeepName(target, SaveMode::Deferred);
}

void MakeFolders(const Path& folder) {
    if (folder.empty()) return;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw FileError(folder, FailureReason(FileAction::MakeFolder, error.message()));
}

void AppendToFile(const Path& file, std::string_view content, SaveMode mode) {
    Announce(FileAccess::Write, file);
    Write(file, os::OpenMode::Append, content, mode);
    KeepName(file, mode);
}

void SyncSavedFiles() {
    const std::vector<Path> files(UnsyncedFiles().begin(), UnsyncedFiles().end());
    if (!os::SyncFiles(files)) FailWithErrno(files.front().parent_path(), FileAction::Write);
    UnsyncedFiles().clear();
}

FileTraffic GetFileTraffic() {
    return {bytes_read.load(std::memory_order_relaxed), bytes_written.load(std::memory_order_relaxed)};
}

bool RemoveFile(const Path& file) {
    // Only a name that leads nowhere is gone. One that can't be looked up, in a folder that may not be searched, can
    // still hold the file: the removal itself tells.
    errno = 0;
    if (!os::Stamp(file) && errno != EACCES && errno != EPERM && errno != EIO) return true;
    Announce(FileAccess::Remove, file);
    std::error_code error;
    fs::remove(file, error);
    return !error;
}

bool RemoveEmptyFolder(const Path& folder) {
    std::error_code ignored;
    return FolderExists(folder) && fs::remove(folder, ignored);
}

FileWatch::FileWatch(Observer observer) : observer_(std::move(observer)) {
    Observers().push_back(&observer_);
}

FileWatch::~FileWatch() {
    std::erase(Observers(), &observer_);
}

}  // namespace sorvan
