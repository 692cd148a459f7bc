#include "platform/jvlink/jvlink_source.h"

#include "platform/jvlink/com_link.h"
#include "platform/jvlink/folder_link.h"

namespace sorvan {
namespace {

constexpr std::string_view kSection = "JVLink";

}  // namespace

JVLinkSource GetJVLinkSource(const IniFile& deploy) {
    const Text source = Text::FromUtf8(deploy.Value(kSection, "Source"));
    const auto is = [&](TextView name) { return std::is_eq(CompareIgnoringCase(source, name)); };
    if (source.IsEmpty() || is("com")) return JVLinkSource::Com;
    return is("folder") ? JVLinkSource::Folder : JVLinkSource::Unknown;
}

std::unique_ptr<JVLink> CreateJVLink(const IniFile& deploy, const Path& program_folder) {
    if (GetJVLinkSource(deploy) == JVLinkSource::Com) return CreateComLink("JVDTLab.JVLink");

    const std::optional<Path> feed = FeedFolder(deploy, program_folder);
    if (!feed || feed->empty() || !FolderExists(*feed)) return nullptr;
    return std::make_unique<FolderLink>(*feed);
}

std::optional<Path> FeedFolder(const IniFile& deploy, const Path& program_folder) {
    if (GetJVLinkSource(deploy) != JVLinkSource::Folder) return std::nullopt;
    const std::string setting = deploy.Value(kSection, "Feed");
    return setting.empty() ? Path() : program_folder / std::u8string(setting.begin(), setting.end());
}

Text GetSoftwareCodes(const IniFile& deploy) {
    return Text::FromUtf8(deploy.Value(kSection, "SoftwareCode1", "SQ731946") + "/" +
                          deploy.Value(kSection, "SoftwareCode2", "SF260517"));
}

}  // namespace sorvan
