// Fills a template's placeholders: the horses' names, positions, margin, lane word, count and the race's name.

#include "common/text/text_helpers.h"
#include "ravelo/model/commentary.h"
#include "ravelo/model/texts.h"

namespace ravelo {

using namespace sorvan;

namespace {

void ReplaceFirst(Text& text, TextView wanted, TextView replacement) {
    const int at = text.Find(wanted);
    if (at == 0) return;
    text.Erase(at, wanted.Length());
    text.Insert(at, replacement);
}

TextView LaneName(int word) {
    static const TextView names[] = {"最内"_t, "内"_t, "中"_t, "間"_t, "外"_t, "大外"_t};
    return word >= 0 && word <= 5 ? names[word] : TextView();
}

}  // namespace

Text FillCommentLine(Race& race, int line, int s) {
    CommentState& c = race.Comment;
    Text text = MessageList()[static_cast<std::size_t>(line)];
    for (const int horse : {s, c.SecondHorse}) {
        if (horse < 0 || horse >= race.RunnerCount) continue;
        if (!text.Contains("/h")) break;
        Text name = HorseName(race.U(horse).Line);
        if (race.Choice.NumberedNames) name = ZenkakuNumber(horse + 1) + "番"_t + name;
        // The line is typed two bytes at a time: a half-width character would leave its pause unseen, and the
        // commentary, with the race, would never end.
        if (name.Length() % 2 == 1) name += ' ';
        ReplaceFirst(text, "/h", name);
    }
    const int k = c.CommentRank;
    // Counted from the back among those that run: the scratched runners lie behind the last of them.
    const int n = line == 19 ? race.Starters() - k : k + 1;
    const auto position = [](int place) { return place == 1 ? Text("先頭"_t) : ZenkakuNumber(place) + "番手"_t; };
    if (text.Find("/j") != 0 && text.From(text.Find("/j") + 2).Contains("/j") && n != 1) {
        const bool bend = race.State == kBend;
        ReplaceFirst(text, "/j", bend ? position(n + 1) : Text("３番手"_t));
        ReplaceFirst(text, "/j", bend ? position(n + 2) : Text("２番手"_t));
    } else {
        ReplaceFirst(text, "/j", position(n));
        ReplaceFirst(text, "/j", position(n + 1));
    }
    const float gap = c.TalkGap;
    ReplaceFirst(text, "/s", gap > 0.8f ? ZenkakuNumber(static_cast<int>((gap + 0.8) * 0.625)) : Text("半"_t));
    if (text.Contains("さらに"_t) && (c.LinkCount == 0 || c.LinkCount == 3)) ++c.LinkCount;
    if (text.Contains("/p")) {
        if (c.RelativeLane) {
            text.Insert(text.Find("/p"), "その"_t);
        } else if (c.LaneWord == c.LastLaneWord && !text.Contains("さらに"_t) && text.StartsWith("/p")) {
            static const TextView links[] = {"さらに、"_t, "そして、"_t, "あとは、"_t, "さらには、"_t, "続いて、"_t};
            text.Insert(1, links[c.LinkCount]);
            c.LinkCount = (c.LinkCount + 1) % 5;
        }
        ReplaceFirst(text, "/p", LaneName(c.LaneWord));
        c.LastLaneWord = c.LaneWord;
    }
    ReplaceFirst(text, "/l", ZenkakuNumber(c.LevelCount));
    if (text.Contains("/r")) {
        Text name = RaceName(race.RaceLine);
        if (const int grade = name.Find("(G"); grade != 0) name.Erase(grade, 4);
        name = name.TrimRight();
        if (name.Length() % 2 == 1) name += ' ';
        ReplaceFirst(text, "/r", name);
    }
    return text + "/w";
}

}  // namespace ravelo
