#include "sorvan/racecard_panels/data/sankou_templates.h"

namespace sorvan {
namespace {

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
    for (const Text& file : GetFileList(SankouTemplateFolder(roots), "*.dat")) {
        names.push_back(file.Left(file.Length() - 4));
    }
    return names;
}

Path SankouTemplateFile(const Folders& roots, TextView name) {
    return FindFile(SankouTemplateFolder(roots), name.Trim() + ".dat");
}

std::string MakeSankouTemplate(const SankouFilter& filter) {
    const char switches = filter.Switch == SankouKyori::All ? 0 : filter.Switch == SankouKyori::Same ? 1 : 2;
    return {switches,
            Index(filter.Jyou),
            Tick(filter.Dou),
            Tick(filter.Siba),
            Tick(filter.Dirt),
            Tick(filter.Shougai),
            Tick(filter.Baba[0]),
            Tick(filter.Baba[1]),
            Tick(filter.Baba[2]),
            Tick(filter.Baba[3]),
            Index(filter.KyoriItem),
            Index(filter.Chaku),
            Index(filter.Ninki),
            Index(filter.Kako),
            Index(filter.Class),
            Index(filter.Sa)};
}

std::optional<SankouFilter> ReadSankouTemplate(std::string_view bytes, const SankouFilter& current) {
    if (bytes.size() < kSankouTemplateBytes) return std::nullopt;
    SankouFilter filter = current;
    constexpr SankouKyori kSwitches[] = {SankouKyori::All, SankouKyori::Same, SankouKyori::Near};
    if (const int down = IndexOf(bytes[0]); down >= 0 && down <= 2) filter.Switch = kSwitches[down];
    filter.Jyou = IndexOf(bytes[1]);
    filter.Dou = bytes[2] != 0;
    filter.Siba = bytes[3] != 0;
    filter.Dirt = bytes[4] != 0;
    filter.Shougai = bytes[5] != 0;
    for (std::size_t going = 0; going < filter.Baba.size(); ++going) filter.Baba[going] = bytes[6 + going] != 0;
    filter.KyoriItem = IndexOf(bytes[10]);
    filter.Chaku = IndexOf(bytes[11]);
    filter.Ninki = IndexOf(bytes[12]);
    filter.Kako = IndexOf(bytes[13]);
    filter.Class = IndexOf(bytes[14]);
    filter.Sa = IndexOf(bytes[15]);
    return filter;
}

}  // namespace sorvan
