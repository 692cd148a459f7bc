#include "sorvan/racecard_panels/data/sankou_templates.h"

namespace sorvan {
namespace {

// The place of each control's byte in a saved set, in the order of the tab; the going's four ticks stand in a row.
enum TemplateByte : std::size_t {
    kSwitchByte,
    kJyouByte,
    kDouByte,
    kSibaByte,
    kDirtByte,
    kShougaiByte,
    kFirstBabaByte,
    kKyoriByte = kFirstBabaByte + 4,
    kChakuByte,
    kNinkiByte,
    kKakoByte,
    kClassByte,
    kSaByte,
};
static_assert(kSaByte + 1 == kSankouTemplateBytes);

// The distance switches, by the value of their byte.
constexpr SankouKyori kSwitches[] = {SankouKyori::All, SankouKyori::Same, SankouKyori::Near};

char Tick(bool ticked) {
    return ticked ? 1 : 0;
}

char Index(int item) {
    return static_cast<char>(static_cast<std::int8_t>(std::clamp(item, -1, 127)));
}

int IndexOf(char byte) {
    return static_cast<std::int8_t>(byte);
}

}  // namespace

Path SankouTemplateFolder(const Folders& roots) {
    return roots.UsersFolder() / "Template" / "Sankou";
}

Lines ListSankouTemplates(const Folders& roots) {
    Lines names;
    for (const Text& file : GetFileList(SankouTemplateFolder(roots), "*" + kSankouTemplateExtension)) {
        names.push_back(file.Left(file.Length() - kSankouTemplateExtension.Length()));
    }
    return names;
}

Path SankouTemplateFile(const Folders& roots, TextView name) {
    return FindFile(SankouTemplateFolder(roots), name.Trim() + kSankouTemplateExtension);
}

std::string MakeSankouTemplate(const SankouFilter& filter) {
    std::string bytes(static_cast<std::size_t>(kSankouTemplateBytes), '\0');
    bytes[kSwitchByte] = static_cast<char>(std::ranges::find(kSwitches, filter.Switch) - std::begin(kSwitches));
    bytes[kJyouByte] = Index(filter.Jyou);
    bytes[kDouByte] = Tick(filter.Dou);
    bytes[kSibaByte] = Tick(filter.Siba);
    bytes[kDirtByte] = Tick(filter.Dirt);
    bytes[kShougaiByte] = Tick(filter.Shougai);
    for (std::size_t going = 0; going < filter.Baba.size(); ++going) {
        bytes[kFirstBabaByte + going] = Tick(filter.Baba[going]);
    }
    bytes[kKyoriByte] = Index(filter.KyoriItem);
    bytes[kChakuByte] = Index(filter.Chaku);
    bytes[kNinkiByte] = Index(filter.Ninki);
    bytes[kKakoByte] = Index(filter.Kako);
    bytes[kClassByte] = Index(filter.Class);
    bytes[kSaByte] = Index(filter.Sa);
    return bytes;
}

std::optional<SankouFilter> ReadSankouTemplate(std::string_view bytes, const SankouFilter& current) {
    if (bytes.size() < kSankouTemplateBytes) return std::nullopt;
    SankouFilter filter = current;
    if (const int down = IndexOf(bytes[kSwitchByte]); down >= 0 && down < std::ssize(kSwitches)) {
        filter.Switch = kSwitches[down];
    }
    filter.Jyou = IndexOf(bytes[kJyouByte]);
    filter.Dou = bytes[kDouByte] != 0;
    filter.Siba = bytes[kSibaByte] != 0;
    filter.Dirt = bytes[kDirtByte] != 0;
    filter.Shougai = bytes[kShougaiByte] != 0;
    for (std::size_t going = 0; going < filter.Baba.size(); ++going) {
        filter.Baba[going] = bytes[kFirstBabaByte + going] != 0;
    }
    filter.KyoriItem = IndexOf(bytes[kKyoriByte]);
    filter.Chaku = IndexOf(bytes[kChakuByte]);
    filter.Ninki = IndexOf(bytes[kNinkiByte]);
    filter.Kako = IndexOf(bytes[kKakoByte]);
    filter.Class = IndexOf(bytes[kClassByte]);
    filter.Sa = IndexOf(bytes[kSaByte]);
    return filter;
}

}  // namespace sorvan
