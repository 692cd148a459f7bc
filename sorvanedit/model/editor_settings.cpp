#include "sorvanedit/model/editor_settings.h"

#include <algorithm>
#include <cstdint>

#include "platform/bytes.h"

namespace sorvanedit {

namespace {

// The settings' members in the file's order.
template <class Settings, class Visit>
void Walk(Settings& s, Visit&& visit) {
    visit.Long(s.Main.Left), visit.Long(s.Main.Top), visit.Long(s.Main.Width), visit.Long(s.Main.Height);
    visit.Long(s.Option.Left), visit.Long(s.Option.Top);
    visit.Long(s.Item.Left), visit.Long(s.Item.Top), visit.Long(s.Item.Height);
    visit.Long(s.Check.Left), visit.Long(s.Check.Top), visit.Long(s.Check.Width), visit.Long(s.Check.Height);
    visit.Long(s.ZoomIndex);
    visit.Byte(s.OptionShown), visit.Byte(s.ItemShown);
}

struct Reading {
    sorvan::ByteReader Reader;

    void Long(int& value) { Take<std::int32_t>(value); }
    void Byte(bool& value) { Take<std::uint8_t>(value); }

    template <class Stored, class Member>
    void Take(Member& member) {
        if (Reader.Remaining() < sizeof(Stored)) {
            Reader.ReadBytes(Reader.Remaining() + 1);  // the reading ends here
            return;
        }
        if (Reader.Failed()) return;
        member = static_cast<Member>(Reader.Read<Stored>());
    }
};

struct Writing {
    sorvan::ByteWriter Writer;

    void Long(int value) { Writer.Write<std::int32_t>(value); }
    void Byte(bool value) { Writer.Write<std::uint8_t>(value ? 1 : 0); }
};

}  // namespace

EditorSettings DecodeSettings(std::string_view bytes, const EditorSettings& defaults) {
    EditorSettings settings = defaults;
    Reading reading{sorvan::ByteReader(bytes)};
    Walk(settings, reading);
    settings.ZoomIndex = std::clamp(settings.ZoomIndex, 0, kZoomCount - 1);
    return settings;
}

std::string EncodeSettings(const EditorSettings& settings) {
    Writing writing;
    Walk(settings, writing);
    return writing.Writer.Bytes();
}

EditorSettings ReadSettings(const sorvan::Path& file, const EditorSettings& defaults) {
    const std::optional<std::string> bytes = sorvan::ReadFile(file);
    return bytes ? DecodeSettings(*bytes, defaults) : defaults;
}

void SaveSettings(const sorvan::Path& file, const EditorSettings& settings) {
    sorvan::SaveFile(file, EncodeSettings(settings));
}

}  // namespace sorvanedit
