// One race as the replay shows it: the runners' gaps and lanes over the last 600 metres, the camera, the course map,
// the tables and the commentary. Nothing here draws; a frame is described for the window to paint.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ravelo/model/course.h"
#include "ravelo/model/random.h"

namespace ravelo {

inline constexpr int kMaxRunners = 18;
// One gap unit behind the leader, in metres; and 100 pixels of the view per 1.666 units.
inline constexpr double kMetresPerGap = 1.2004801920768307861;
inline constexpr double kPixelsPerGap = 0.6002400960384154;
inline constexpr int kViewWidth = 600;
inline constexpr int kViewHeight = 400;
inline constexpr int kCheckpoints = 12;

enum RunState : int {
    kEnded = -2,
    kResultTable = -1,
    kRunnersTable = 0,
    kBend = 1,
    kStraight = 2,
    kSlowMotion = 3,
    kCountDown = 4,
};

struct UmaState {
    Text Line;  // the runner's line of the replay file, in the replay layout
    int SpriteFrame = 0;
    double Gap = 999.0;
    double Rate = 0;
    double Remain = 600.0;
    double TargetGap = 0;
    std::array<bool, kCheckpoints> Passed{};
    bool Out = false;
    bool Marked = false;
    // The commentary's.
    bool Mentioned = false;
    bool WrittenOff = false;
    bool Described = false;
    int LastRank = 0;

    int Lane = 0;
    int ScreenX = 0;
    int ScreenY = 0;
};

// The check boxes of the settings panel, in the order of the settings file.
struct Choices {
    bool CloseQuestion = true;
    bool RunnersTable = true;
    bool DefaultFocus = false;
    bool NumberedNames = false;
};

// The commentary's memory; see commentary.cpp.
struct CommentState {
    std::array<Text, 4> LineSlot;
    std::array<int, 4> SlotShown{};
    int WaitFrames = 0;
    int WaitSlot = 0;
    bool LinePending = false;
    int CommentLine = -1;
    int CommentRank = 0;
    int PrevHorse = -1;
    int SecondHorse = -1;
    int LeaderHorse = -1;
    std::array<int, 3> LastLines{};
    int LaneWord = -1;
    int LastLaneWord = -1;
    int PrevLane = -1;
    int LaneCount = 0;
    int LinkCount = 0;
    float TalkGap = 0;
    bool RelativeLane = false;
    int LevelCount = 0;
    bool OnceSaid = false;
    bool FavouriteDone = false;
    int RepeatRank = -1;
    bool AnnounceWinner = true;
    bool EntrySaid = false;
};

struct PanelEntry {
    int Slot;
    int X;
    int Y;
    bool Subject;
    bool Marked;
};

struct SpriteDraw {
    int Slot;
    int X;
    int Y;
    int Width;
    int SourceX;  // in the runner's row of the sprite sheet, and in the mask sheet
};
struct MarkerDraw {
    int X;
    int Y;
    int SourceX;
    int Row;  // 0 the subject, 18 the user's horse
};

// What one frame shows, for the window to paint in this order.
struct Frame {
    bool Composed = false;  // the race view was drawn; else it is black (the turn into the straight)
    bool StraightView = false;
    int ScrollPhase = 0;
    bool RunnersBehindRails = false;
    std::vector<SpriteDraw> Sprites;
    std::vector<MarkerDraw> Markers;
    std::optional<int> PoleX;
    int PoleY = 0;
    int PoleIndex = 0;
    std::optional<int> PostX;
    double Zoom = 1.0;
    int ZoomX = 0;
    int ZoomY = 0;
    bool Commentary = false;
    std::vector<Text> CommentRows;  // at most four, the newest last
    bool OrderPanel = false;
    std::vector<PanelEntry> Panel;
    std::optional<std::pair<int, int>> PanelWindow;  // x and width of the part of the field in view
    bool CourseMap = false;
    int MapDotX = 0;  // in the map
    int MapDotY = 0;
    bool MapDotRed = false;
    bool RunnerTables = false;
    int TableScroll = 0;       // as the tables are drawn
    bool MenuChanged = false;  // the stop button has just been disabled
};

struct Race {
    // From the file, or a demo race.
    Text ProducerLine;
    Text RaceLine;
    bool Simulation = true;
    bool Demo = true;
    bool Faulty = false;     // the file was refused; a demo race stands in
    bool OwnScheme = false;  // the file comes from the main program
    int RunnerCount = 0;
    Text Title;
    std::vector<Text> FocusItems;  // "自動" first
    int InitialFocus = 0;
    std::array<UmaState, kMaxRunners> Uma;
    std::array<int, kMaxRunners> RankOrder{};
    std::array<int, kMaxRunners> LaneOrder{};
    std::array<int, kMaxRunners> ResultOrder{};
    int FavouriteHorse = -1;

    CourseGeometry Course;
    int MapX = 0;
    int MapY = 0;
    int MapPrevX = -1;
    int MapPrevY = -1;
    float MapSpeed = 0;
    float MapCarry = 0;
    int MapBlink = 0;

    // The frame loop's.
    int State = kBend;
    bool Stopped = false;
    int FrameTime = 65;
    int ScrollPhase = 0;
    double ViewZoom = 1.0;
    int ZoomX = 0;
    int ZoomY = 0;
    int GoalStep = -1;
    int PoleStep = -2;
    int PoleIndex = 2;
    int PauseFrames = 30;
    int EndCount = 100;
    int TableScroll = 320;
    int CommentPhase = 0;
    bool RightHanded = false;
    int Direction = +1;
    float TimeStep = 2.0f;
    int CameraX = 0;
    bool FocusJump = false;
    int CameraTarget = -1;
    int CameraGlide = 10;
    bool CameraHold = false;
    int Subject = -1;
    int BlinkCounter = 0;
    int PanelWindowX = -1;
    bool StopEnabled = true;

    // The controls on the top bar, which the race sets and the window follows.
    int ViewSize = 6;
    bool SizeEnabled = true;
    int Focus = -1;  // the runner chosen in the focus list; -1 automatic
    bool FocusEnabled = true;

    Choices Choice;
    CommentState Comment;

    int Leader() const { return RankOrder[0]; }
    // Stopped by the user, as the pause banner shows: at the runners table and at the end the race only waits.
    bool Paused() const { return Stopped && State != kEnded && State != kRunnersTable; }
    int Watched() const;
    // The runners that take part: those scratched, excluded or stopped aren't counted.
    int Starters() const;
    bool Racing(int slot) const { return !Uma[static_cast<std::size_t>(slot)].Out; }
    UmaState& U(int slot) { return Uma[static_cast<std::size_t>(slot)]; }
    const UmaState& U(int slot) const { return Uma[static_cast<std::size_t>(slot)]; }
};

// The colour of a pixel of the course map's walking paths, 0x00BBGGRR; none when the pictures aren't there.
using MapPixel = std::function<std::uint32_t(int x, int y)>;

// Sets the race up from the replay file's content (none: a demo race). A faulty file sets `Faulty` and a demo race.
Race SetUpRace(const std::optional<std::string>& file, const Choices& choices, Random& random);

// One frame of the animation. Nothing happens in the states that wait for the user.
Frame Advance(Race& race, Random& random, const MapPixel& map = {});

// True when the frame loop has nothing to do until the user acts.
bool IsWaiting(const Race& race);

// A click on the race view, or the play button (`on_view` false). Returns true when the window should close.
bool ClickView(Race& race, bool on_view);

// The user picked a runner in the focus list (0: automatic).
void ChooseFocus(Race& race, int item);

}  // namespace ravelo
