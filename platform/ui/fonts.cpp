#include "platform/ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QVarLengthArray>

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

constexpr int kMaxPoints = 1000;

int PointsToPixels(int points) {
    return (points * 4 + 1) / 3;
}

// The family under the name that the font database gives it. A face has a name in each language, and the database
// lists it, and knows its styles, under the one of the user's language alone: under a Japanese locale the styles of
// "BIZ UDGothic" are those of "BIZ UDゴシック", and by the other name it would seem to have no bold.
QString ListedName(const QString& family) {
    return QFontInfo(QFont(family)).family();
}

// The listed name of an installed family, or nothing. Several faces fall back on the same families, and each question
// of the database is a search of the system's font configuration, so a family is asked about once.
std::optional<QString> InstalledFamily(const QString& family) {
    static auto* const answers = new QHash<QString, std::optional<QString>>;
    if (const auto known = answers->constFind(family); known != answers->cend()) return *known;
    std::optional<QString> listed;
    if (QFontDatabase::hasFamily(family)) listed = ListedName(family);
    return *answers->insert(family, listed);
}

QString LookUpFamily(TextView face) {
    const bool mincho = face.Contains("明朝"_t) || face.Contains("Mincho");
    const QString candidates[] = {ToQString(face), mincho ? "MS Mincho" : "MS Gothic",
                                  mincho ? "BIZ UDMincho" : "BIZ UDGothic"};
    for (const QString& family : candidates) {
        if (family.isEmpty()) continue;
        if (std::optional<QString> listed = InstalledFamily(family)) return *std::move(listed);
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

// Each family that isn't installed costs a search of the system's font configuration, so a face is looked up once.
QString FamilyFor(TextView face) {
    static auto* const families = new std::unordered_map<std::string, QString>;
    const std::string key(face.Bytes());
    if (const auto known = families->find(key); known != families->end()) return known->second;
    return families->emplace(key, LookUpFamily(face)).first->second;
}

bool HasBoldStyle(const QString& family) {
    return std::ranges::any_of(QFontDatabase::styles(family),
                               [&](const QString& style) { return QFontDatabase::bold(family, style); });
}

qreal AdvanceOf(const QRawFont& font, char16_t character) {
    return font.advancesForGlyphIndexes(font.glyphIndexesForString(QChar(character))).value(0).x();
}

TextView CharacterAt(TextView text, int position) {
    return text.Field(position, IsLeadByte(text.At(position)) ? 2 : 1);
}

// Full-width characters that vertical writing turns like half-width ones, and those it moves to the top right.
constexpr std::u16string_view kTurned = u"ー―‐－～…‥＝｜＿：；（）〔〕［］｛｝〈〉《》「」『』【】＜＞→←↑↓";
constexpr std::u16string_view kRaised = u"、。，．";

bool IsAmong(std::u16string_view characters, char16_t character) {
    return characters.find(character) != std::u16string_view::npos;
}

// What tells one font from another. The face is a view of the bytes that the font itself keeps.
struct FontKey {
    std::string_view Face;
    int Points = 0;
    bool Bold = false;
    int Pixels = 0;
    bool operator==(const FontKey&) const = default;

    static FontKey Of(const Font& font) {
        return {font.Spec().Face.Bytes(), font.Spec().Points, font.Spec().Bold, font.Pixels()};
    }
};

struct FontKeyHash {
    std::size_t operator()(const FontKey& key) const {
        const auto measures = static_cast<std::size_t>(static_cast<unsigned>(key.Points)) << 33 |
                              static_cast<std::size_t>(static_cast<unsigned>(key.Pixels)) << 1 | (key.Bold ? 1 : 0);
        return std::hash<std::string_view>()(key.Face) ^ std::hash<std::size_t>()(measures);
    }
};

const Font& CachedFont(const FontSpec& spec, int pixels) {
    // Never destroyed: Qt's fonts can't be released after the application has gone. A deque keeps them in place.
    static auto* const fonts = new std::deque<Font>;
    static auto* const by_key = new std::unordered_map<FontKey, const Font*, FontKeyHash>;
    // A painter mostly asks for the font that it asked for last.
    static const Font* last = nullptr;
    const FontKey key{spec.Face.Bytes(), spec.Points, spec.Bold, pixels};
    if (last != nullptr && FontKey::Of(*last) == key) return *last;
    if (const auto known = by_key->find(key); known != by_key->end()) return *(last = known->second);
    const Font& font = fonts->emplace_back(spec, pixels);
    by_key->emplace(FontKey::Of(font), &font);
    return *(last = &font);
}

}  // namespace

TextView GothicFace() {
    return "ＭＳ ゴシック"_t;
}

TextView MinchoFace() {
    return "ＭＳ 明朝"_t;
}

Font::Font(FontSpec spec, int pixels) : spec_(std::move(spec)), pixels_(pixels), font_(FamilyFor(spec_.Face)) {
    font_.setPixelSize(pixels);
    font_.setBold(spec_.Bold);
    font_.setKerning(false);
    font_.setHintingPreference(QFont::PreferNoHinting);
    raw_ = QRawFont::fromFont(font_);
    overstrike_ = spec_.Bold && !HasBoldStyle(font_.family());
    height_ = std::max(pixels, qRound(raw_.ascent() + raw_.descent()));
    ascent_ = qRound(raw_.ascent());
    const qreal narrow = AdvanceOf(raw_, u'i');
    if (qFuzzyCompare(narrow, AdvanceOf(raw_, u'W'))) pitch_ = std::max((pixels + 1) / 2, static_cast<int>(narrow));
}

const Font& Font::WithBold(bool bold) const {
    return bold == spec_.Bold ? *this : CachedFont({spec_.Face, spec_.Points, bold}, pixels_);
}

const Font::Glyph& Font::GlyphOf(TextView character) const {
    const auto lead = static_cast<unsigned char>(character.Length() == 2 ? character.At(1) : '\0');
    std::unique_ptr<GlyphPage>& page = glyphs_[lead];
    if (!page) page = std::make_unique<GlyphPage>();
    Glyph& glyph = (*page)[static_cast<unsigned char>(character.At(character.Length()))];
    if (glyph.Advance >= 0) return glyph;

    const std::u16string decoded = ToUtf16(character);
    if (!decoded.empty() && decoded.front() > u' ' && decoded.front() != u'　') glyph.Character = decoded.front();
    glyph.Index = raw_.glyphIndexesForString(QChar(glyph.Character)).value(0);
    if (pitch_ > 0) {
        glyph.Advance = pitch_ * character.Length();
    } else if (glyph.Index == 0 || (glyph.Character == u' ' && lead != 0)) {
        glyph.Advance = (pixels_ + 1) / 2 * character.Length();
    } else {
        glyph.Advance = qRound(AdvanceOf(raw_, glyph.Character));
    }
    return glyph;
}

int Font::Width(TextView text) const {
    if (pitch_ > 0) return pitch_ * text.Length();
    int width = 0;
    for (int position = 1; position <= text.Length();) {
        const TextView character = CharacterAt(text, position);
        width += GlyphOf(character).Advance;
        position += character.Length();
    }
    return width;
}

void Font::Draw(QPainter& painter, QPoint at, TextView text) const {
    QVarLengthArray<quint32, 64> indexes;
    QVarLengthArray<QPointF, 64> origins;
    QPoint origin(at.x(), at.y() + ascent_);
    for (int position = 1; position <= text.Length();) {
        const TextView character = CharacterAt(text, position);
        const Glyph& glyph = GlyphOf(character);
        if (glyph.Index == 0) {
            painter.setFont(font_);  // Qt finds the character in another face
            painter.drawText(origin, QChar(glyph.Character));
        } else if (glyph.Character != u' ') {
            indexes.append(glyph.Index);
            origins.append(origin);
        }
        origin.rx() += glyph.Advance;
        position += character.Length();
    }
    if (indexes.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setRawData(indexes.data(), origins.data(), static_cast<int>(indexes.size()));
    painter.drawGlyphRun({}, run);
    if (overstrike_) painter.drawGlyphRun({1 / painter.device()->devicePixelRatio(), 0}, run);
}

// The characters of a kind that follow one another are drawn as one run: upright ones where they stand, and turned
// ones on their side from where the first of them stands, so that each glyph lands where it would alone. A face
// drawn twice over for its boldness has each glyph's second stroke right after it, in the order of Draw's.
void Font::DrawDownward(QPainter& painter, QPoint at, TextView text) const {
    QVarLengthArray<quint32, 64> indexes;
    QVarLengthArray<QPointF, 64> origins;
    std::optional<bool> run_turned;
    QPoint run_start;
    const auto flush = [&] {
        if (indexes.isEmpty()) return;
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setRawData(indexes.data(), origins.data(), static_cast<int>(indexes.size()));
        if (*run_turned) {
            const QTransform upright = painter.transform();
            painter.translate(run_start.x() + height_, run_start.y());
            painter.rotate(90);
            painter.drawGlyphRun({}, run);
            painter.setTransform(upright);
        } else {
            painter.drawGlyphRun({}, run);
        }
        indexes.clear();
        origins.clear();
    };
    for (int position = 1; position <= text.Length();) {
        const TextView character = CharacterAt(text, position);
        const Glyph& glyph = GlyphOf(character);
        const bool turned = character.Length() == 1 || IsAmong(kTurned, glyph.Character);
        const int shift = !turned && IsAmong(kRaised, glyph.Character) ? pixels_ * 3 / 5 : 0;
        if (glyph.Index == 0) {
            flush();
            if (turned) {
                const QTransform upright = painter.transform();
                painter.translate(at.x() + height_, at.y());
                painter.rotate(90);
                Draw(painter, {}, character);
                painter.setTransform(upright);
            } else {
                Draw(painter, at + QPoint(shift, -shift), character);
            }
        } else if (glyph.Character != u' ') {
            if (run_turned != turned) {
                flush();
                run_turned = turned;
                run_start = at;
            }
            const QPointF origin =
                turned ? QPointF(at.y() - run_start.y(), ascent_) : QPointF(at.x() + shift, at.y() - shift + ascent_);
            indexes.append(glyph.Index);
            origins.append(origin);
            if (overstrike_) {
                indexes.append(glyph.Index);
                origins.append(origin + QPointF(1 / painter.device()->devicePixelRatio(), 0));
            }
        }
        at.ry() += glyph.Advance;
        position += character.Length();
    }
    flush();
}

const Font& GetFont(const FontSpec& spec) {
    return CachedFont(spec, PointsToPixels(std::clamp(spec.Points, 1, kMaxPoints)));
}

const Font& GetFont(const QFont& widget_font) {
    const int pixels = widget_font.pixelSize() > 0 ? widget_font.pixelSize() : QFontInfo(widget_font).pixelSize();
    return CachedFont({ToText(widget_font.family()), (pixels * 3 + 2) / 4, widget_font.bold()}, std::max(pixels, 1));
}

const Font& GetVerticalFont(const FontSpec& spec) {
    return CachedFont(spec, std::clamp(spec.Points, 2, kMaxPoints) * 5 / 7 * 2);
}

QFont ToQFont(const FontSpec& spec) {
    return GetFont(spec).ForWidgets();
}

}  // namespace sorvan
