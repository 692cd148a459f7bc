// The frame loop's work on the race: distances, the turn into the straight, rates, positions, camera, poles and
// post, the order panel, the course map and the tables. Drawing is left to the window.

#include <cmath>

#include "ravelo/model/commentary.h"
#include "ravelo/model/race.h"
#include "ravelo/model/settings.h"

namespace ravelo {
namespace {

constexpr int W = kViewWidth;
constexpr int H = kViewHeight;
// The width of a piece of the track, which repeats across the view.
constexpr int kPiece = 72;
// How far the poles, the post and the track move across the view in a frame.
constexpr int kStep = 24;
// The furlong poles stand every 200 metres; each comes into view in the 4 metres before the watched runner reaches
// it.
constexpr int kPoleEvery = 200;
constexpr int kPoleSighted = 4;
// The camera's place as the view turns into the straight; it glides on from there to the leader.
constexpr int kStraightCameraStart = -400;
// The order panel is left out in the last 8 metres of the race.
constexpr int kPanelLastMetres = 8;

int Trunc(double value) {
    return static_cast<int>(value);
}

bool InStraightView(const Race& race) {
    return race.State > kBend || race.State < 0;
}

int Count(const Race& race) {
    return race.RunnerCount;
}

template <class Less>
void ExchangeSort(Race& race, std::array<int, kMaxRunners>& order, Less swap_when) {
    for (int i = 0; i + 1 < Count(race); ++i) {
        for (int j = i + 1; j < Count(race); ++j) {
            auto& a = order[static_cast<std::size_t>(i)];
            auto& b = order[static_cast<std::size_t>(j)];
            if (swap_when(a, b)) std::swap(a, b);
        }
    }
}

void Regroup(Race& race) {
    const int count = Count(race);
    const double g0 = race.U(race.Leader()).Gap;
    for (int i = 0; i < count; ++i) {
        UmaState& uma = race.U(race.RankOrder[static_cast<std::size_t>(i)]);
        if (!uma.Out) uma.Gap -= g0;
    }
    std::vector<int> w;
    for (int i = 0; i < count; ++i) {
        if (race.Racing(race.RankOrder[static_cast<std::size_t>(i)]))
            w.push_back(race.RankOrder[static_cast<std::size_t>(i)]);
    }
    const auto n = w.size();
    for (std::size_t v = 0; v + 1 < n; ++v) {
        const UmaState& a = race.U(w[v]);
        const UmaState& b = race.U(w[v + 1]);
        const double d = a.Gap - b.Gap;
        if (d > -1 && d < 1 && (a.Lane > b.Lane || (a.Lane == b.Lane && w[v + 1] < w[v]))) std::swap(w[v], w[v + 1]);
    }
    if (n >= 2 && race.U(w[0]).Lane > race.U(w[1]).Lane && race.U(w[1]).Gap - race.U(w[0]).Gap > 1)
        race.U(w[0]).Lane = race.U(w[1]).Lane;
    for (std::size_t i = 1; i < n; ++i) {
        UmaState& a = race.U(w[i]);
        for (std::size_t j = 0; j < i; ++j) {
            const UmaState& b = race.U(w[j]);
            if (a.Lane != b.Lane) continue;
            if (a.TargetGap - b.TargetGap >= 5 && a.Gap - b.Gap >= 5) continue;
            a.Lane = b.Lane + 1;
            j = static_cast<std::size_t>(-1);
        }
    }
}

double CornerFactor(int position) {
    if (position <= 3) return 0.0005;
    if (position <= 6) return 0.001;
    if (position <= 9) return 0.005;
    if (position <= 12) return 0.006;
    if (position <= 15) return 0.0065;
    return 0.0075;
}

// Beyond the furthest checkpoint a runner keeps its rate from the bend. One whose gap there opens at least as fast as
// the leader runs comes no nearer the post, so never reaches a checkpoint nor the post.
bool Stranded(const UmaState& uma) {
    return !uma.Out && uma.Remain > 50.0 * kCheckpoints && uma.Rate * kMetresPerGap >= 1;
}

// The bend keeps the fourth corner's order, so behind a runner near the front there that is beaten far at the post,
// the runners it takes back with it can be left stranded. Each is steered to its gap at the post, as it would be at a
// checkpoint.
void SteerTheStranded(Race& race) {
    for (int slot = 0; slot < Count(race); ++slot) {
        UmaState& uma = race.U(slot);
        if (!Stranded(uma)) continue;
        const double way = std::max(uma.Remain + (uma.TargetGap - uma.Gap) * kMetresPerGap, 1.0);
        uma.Rate = (uma.TargetGap - uma.Gap) / way;
    }
}

void CheckpointRates(Race& race) {
    SteerTheStranded(race);
    for (int slot = 0; slot < Count(race); ++slot) {
        UmaState& uma = race.U(slot);
        if (uma.Out) continue;
        int k = 0;
        while (k < kCheckpoints && 50.0 * (k + 1) < uma.Remain) ++k;
        if (k == kCheckpoints || uma.Passed[static_cast<std::size_t>(k)]) continue;
        double d = uma.TargetGap - uma.Gap;
        if (d != 0) d *= kMetresPerGap;
        // The runner's own way to the post, which can't be shorter than a metre.
        const double way = std::max(uma.Remain + d, 1.0);
        if (uma.TargetGap == uma.Gap) {
            uma.Rate = 0;
        } else if (k == 0) {
            uma.Rate = (uma.TargetGap - uma.Gap) / way;
        } else {
            const int p = uma.Line.Number(43, 2);
            uma.Rate = (1 - CornerFactor(p) * k * p) * (uma.TargetGap - uma.Gap) / way;
        }
        uma.Passed[static_cast<std::size_t>(k)] = true;
    }
}

void MoveRunners(Race& race) {
    // The distance that counts down is that of gap 0. A leader whom the others have let ahead of it, or who
    // has come past, is that much nearer the post: its own gap counts as everyone else's does, so that the order at
    // the post is the order of the gaps there.
    const double zero = race.Course.BendLeft + race.Course.StraightLeft;
    for (int i = 0; i < Count(race); ++i) {
        UmaState& uma = race.U(race.RankOrder[static_cast<std::size_t>(i)]);
        if (uma.Out) continue;
        uma.Gap += uma.Rate * race.TimeStep;
        uma.Remain = uma.Gap == 0 ? zero : uma.Gap * kMetresPerGap + zero;
    }
    if (race.U(race.Watched()).Remain < 0 && race.State == kStraight) {
        race.TimeStep = race.TimeStep / (race.TimeStep * 2);
        race.State = kSlowMotion;
    }
    ExchangeSort(race, race.RankOrder, [&](int a, int b) { return race.U(a).Gap > race.U(b).Gap; });
}

int CentredCamera(const Race& race, int slot) {
    const double z = race.ViewZoom;
    const int x = race.U(slot).ScreenX;
    return race.Direction == +1 ? Trunc(x - (W * z * 0.5 - 56)) : Trunc(W - (W * z * 0.5 + 56) - x);
}

bool FocusChosen(const Race& race) {
    return race.Focus >= 0 && race.Focus < Count(race) && race.Racing(race.Focus);
}

// A runner's sprite is a cell of its row of the sprite sheet, a frame of its gallop; the bend's eight frames come
// first, then the straight's.
constexpr int kSpriteWidth = 112;
constexpr int kGallopFrames = 8;
constexpr int kStraightHalf = kGallopFrames * kSpriteWidth;
constexpr int kMarkerSize = 18;
// The lanes run away from the viewer in the bend, up from the foot of the view, and towards the viewer in the straight.
constexpr int kBendLaneSpacing = 3;
constexpr int kBendInnerY = 224;
constexpr int kStraightLaneSpacing = 8;
constexpr int kStraightInnerY = 80;
// Gap 0 stands this far in from the side of the view that the runners run towards.
constexpr int kRunnersEdge = 32;

// Each runner's place on the track, from its lane and its gap behind gap 0, before the camera is taken into account.
// The runners are drawn in the order of their lanes, the nearer over the further.
void PlaceOnTrack(Race& race, bool bend) {
    if (race.State >= kStraight || race.State == kResultTable) {
        ExchangeSort(race, race.LaneOrder, [&](int a, int b) { return race.U(b).Lane < race.U(a).Lane; });
    } else if (bend) {
        ExchangeSort(race, race.LaneOrder, [&](int a, int b) { return race.U(b).Lane > race.U(a).Lane; });
    }
    for (int i = 0; i < Count(race); ++i) {
        UmaState& uma = race.U(race.LaneOrder[static_cast<std::size_t>(i)]);
        if (uma.Out) continue;
        uma.ScreenY =
            bend ? kBendInnerY - kBendLaneSpacing * uma.Lane : uma.Lane * kStraightLaneSpacing + kStraightInnerY;
        const double g = uma.Gap == 0 ? 0 : uma.Gap * kPixelsPerGap;
        uma.ScreenX =
            race.Direction == +1 ? Trunc(g * 100 + kRunnersEdge) : Trunc((W - kSpriteWidth - kRunnersEdge) - g * 100);
    }
}

// In the bend the camera keeps with the leader, or glides over some frames to the runner that the commentary turns
// to; it never stands further back than where it keeps with the leader.
void BendCamera(Race& race) {
    const int leader_x = race.U(race.Leader()).ScreenX;
    const int g = race.Direction == +1 ? leader_x - 48 : (W - kSpriteWidth - kRunnersEdge) - leader_x;
    if (race.CameraTarget == -1) {
        race.CameraX = g;
        return;
    }
    const int c = race.CameraX;
    const int d = CentredCamera(race, race.CameraTarget);
    if (d < g && !race.CameraHold) {
        race.CameraX = g;
    } else if (race.CameraGlide > 0) {
        race.CameraX = std::max(c - (c - d) / race.CameraGlide, g);
        --race.CameraGlide;
    } else {
        race.CameraX = std::max(d, g);
    }
}

// In the straight the camera closes on the leader by 8 pixels a frame, then keeps with it; at once after the user
// has chosen a runner to follow.
void StraightCamera(Race& race) {
    const int x = race.U(race.Leader()).ScreenX;
    if (race.Direction == +1) {
        if (!race.FocusJump && x - 80 > race.CameraX) {
            race.CameraX += 8;
        } else {
            race.CameraX = x - 72;
        }
    } else {
        const int target = W - 168 - x;
        if (!race.FocusJump && target - 8 > race.CameraX) {
            race.CameraX += 8;
        } else {
            race.CameraX = target;
        }
    }
}

// Past the post, the camera runs on over the finish; before it, it follows the runner the user chose, or else the
// race.
void MoveCamera(Race& race, bool bend) {
    if (race.State >= kSlowMotion) {
        race.CameraX += 24;
    } else if (race.State >= 0 && race.State <= kStraight && FocusChosen(race)) {
        race.CameraX = CentredCamera(race, race.Focus);
    } else if (bend) {
        BendCamera(race);
    } else if (race.State == kStraight) {
        StraightCamera(race);
    }
}

// The runners' sprites as the camera sees them, cut at the view's sides, with the blinking markers over the subject
// and the user's horse once the race is on; and each runner's gallop moves on a frame.
void DrawRunners(Race& race, Frame& frame) {
    const int m = (race.BlinkCounter + 1) % 8;
    const int blink = m == 1 || m == 2 ? 0 : m == 5 || m == 6 ? 2 : 1;
    const int half =
        (race.RightHanded && race.Direction == -1) || (!race.RightHanded && race.Direction == +1) ? 0 : kStraightHalf;
    for (int i = 0; i < Count(race); ++i) {
        const int slot = race.LaneOrder[static_cast<std::size_t>(i)];
        UmaState& uma = race.U(slot);
        if (uma.Out) continue;
        uma.ScreenX += race.Direction == +1 ? -race.CameraX : race.CameraX;
        int h = 0;
        int w = kSpriteWidth;
        if (W < uma.ScreenX + 64) {
            w = W - uma.ScreenX + 48;
        } else if (uma.ScreenX < 0) {
            h = -uma.ScreenX;
            uma.ScreenX = 0;
            w = kSpriteWidth - h;
        }
        if (uma.ScreenX > -64 && uma.ScreenX < W && w > 0) {
            frame.Sprites.push_back({slot, uma.ScreenX, uma.ScreenY, w, h + uma.SpriteFrame * kSpriteWidth + half});
            if (race.State > 0) {
                const int x = race.Direction == +1 ? uma.ScreenX + w - 100 : uma.ScreenX + w - 28;
                if (x > 0 && x < 556) {
                    if (uma.Marked) frame.Markers.push_back({x, uma.ScreenY - 10, blink * kMarkerSize, kMarkerSize});
                    if (slot == race.Subject) frame.Markers.push_back({x, uma.ScreenY - 10, blink * kMarkerSize, 0});
                }
            }
        }
        if (race.State >= 0 && race.State <= kCountDown) uma.SpriteFrame = (uma.SpriteFrame + 1) % kGallopFrames;
    }
    race.BlinkCounter = (race.BlinkCounter + 1) % 16;
}

void StepRace(Race& race, Frame& frame) {
    const bool bend = race.State >= 0 && race.State < kStraight;
    PlaceOnTrack(race, bend);
    MoveCamera(race, bend);
    DrawRunners(race, frame);
}

void OrderPanel(Race& race, Frame& frame) {
    frame.OrderPanel = true;
    const auto g = [&](int slot) {
        if (race.State == kResultTable) return race.U(slot).TargetGap;
        return slot == race.Leader() ? 0.0 : race.U(slot).Gap - race.U(race.Leader()).Gap;
    };
    const bool low_lanes = (race.Direction != +1 && !race.RightHanded) || (race.Direction == +1 && race.RightHanded);
    for (int i = 0; i < Count(race); ++i) {
        const int slot = race.LaneOrder[static_cast<std::size_t>(i)];
        const UmaState& uma = race.U(slot);
        if (uma.Out) continue;
        const int x = race.Direction != +1 ? Trunc(560 - 16 * g(slot)) : Trunc(16 * g(slot) + 22);
        const int y = low_lanes ? Trunc(2.5 * uma.Lane + 4) : 48 - 7 * uma.Lane;
        if (x >= -16 && x <= 600)
            frame.Panel.push_back({slot, x, y, slot == race.Subject && race.State > 0, uma.Marked});
    }
    if (race.State < 0) return;
    const double z = race.ViewZoom;
    int x = 0;
    int w = Trunc(162 * z);
    const auto chosen_x = [&](int slot) {
        const double gs = g(slot);
        return race.Direction == +1 ? Trunc(16 * gs + 12 - (162 * z * 0.5 - 20))
                                    : Trunc(600 - 16 * gs - (162 * z * 0.5 + 28));
    };
    if (FocusChosen(race)) {
        x = chosen_x(race.Focus);
    } else if (race.State < kStraight) {
        const double gl = g(race.Leader());
        const int s = race.Direction == +1 ? Trunc(16 * gl + 12) : Trunc(600 - 16 * gl - 168 * z);
        x = s;
        if (race.Subject != -1 && race.CameraTarget != -1) {
            int candidate = chosen_x(race.CameraTarget);
            const int v = race.PanelWindowX;
            const bool glide =
                race.Direction == +1 ? race.CameraHold || candidate >= s : race.CameraHold || candidate <= s;
            if (glide) {
                if (race.CameraGlide != 0) candidate = v - (v - candidate) / race.CameraGlide;
                if (race.Direction == +1 ? candidate >= s : s >= candidate) x = candidate;
            }
        }
        race.PanelWindowX = x;
    } else {
        const int sx = race.U(race.Leader()).ScreenX;
        const double gl = g(race.Leader());
        if (race.Direction == +1) {
            x = race.FocusJump || sx < 72 ? 12 : 12 - (sx - 72) / 4;
            w = Trunc(156 * z);
        } else {
            const int least = Trunc(600 - 16 * gl - 168);
            x = race.FocusJump ? least : std::max(600 - (sx + 252) / 4, least);
        }
    }
    if (x < 0) {
        w += x;
        x = 0;
    } else if (x + w > 599) {
        w = 600 - x;
    }
    frame.PanelWindow = std::pair{x, w};
}

bool MapAccepts(const Race& race, const MapPixel& map, int x, int y) {
    if (x == race.MapPrevX && y == race.MapPrevY) return false;
    const std::uint32_t colour = map(x, y);
    if (colour == 0xFF0000) return false;
    return colour == 0x000000 || (race.Course.InnerTurf && colour == 0x0000FF) ||
           (!race.Course.InnerTurf && colour == 0xFFFF00);
}

void CourseMap(Race& race, const MapPixel& map, Frame& frame) {
    frame.CourseMap = true;
    const CourseGeometry& course = race.Course;
    if ((course.MapTurn == +1 && race.MapX >= course.MapGoalX) ||
        (course.MapTurn == -1 && race.MapX <= course.MapGoalX))
        race.MapSpeed = 0;
    race.MapCarry += race.MapSpeed * race.TimeStep;
    if (race.MapCarry >= 1) {
        race.MapCarry -= 1;
        const int year = race.RaceLine.Number(1, 4);
        const bool forward = !race.RightHanded && !(year >= 2001 && !course.InnerTurf);
        static constexpr int kLeftFirst[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
        static constexpr int kRightFirst[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
        const auto& steps = forward ? kLeftFirst : kRightFirst;
        if (map) {
            for (const auto& step : steps) {
                const int x = race.MapX + step[0];
                const int y = race.MapY + step[1];
                if (x < 0 || y < 0 || x >= 120 || y >= 80 || !MapAccepts(race, map, x, y)) continue;
                race.MapPrevX = race.MapX;
                race.MapPrevY = race.MapY;
                race.MapX = x;
                race.MapY = y;
                break;
            }
        }
    }
    frame.MapDotRed = race.MapBlink > 9;
    if (race.MapSpeed != 0) race.MapBlink = (race.MapBlink + 1) % 21;
    frame.MapDotX = race.MapX;
    frame.MapDotY = race.MapY;
}

void RunnerTables(Race& race, Frame& frame) {
    frame.RunnerTables = true;
    frame.TableScroll = race.TableScroll;
    const int last = Count(race) - 1;
    const int last_y = std::max(140 + 26 * last + race.TableScroll, 110 + 16 * last);
    race.TableScroll -= 32;
    if (race.State == kResultTable && 16 * Count(race) + 94 >= last_y) {
        race.State = kEnded;
        if (race.StopEnabled) {
            race.StopEnabled = false;
            frame.MenuChanged = true;
        }
    }
}

// The distance to go counts down the bend first; what the last step takes beyond it comes off the straight.
void CountDownTheCourse(Race& race) {
    CourseGeometry& course = race.Course;
    if (course.BendLeft > 0) {
        course.BendLeft -= race.TimeStep;
        if (course.BendLeft < 0) course.StraightLeft += course.BendLeft;
    } else {
        course.StraightLeft -= race.TimeStep;
    }
}

// The leader has come into the straight. The runners run the other way across the view, the view size goes to its
// largest, which the user can no longer change, and the field takes up the straight's lanes.
void TurnIntoTheStraight(Race& race) {
    race.ViewSize = kMaxViewSize;
    race.SizeEnabled = false;
    race.State = kStraight;
    race.Direction = -race.Direction;
    race.CameraX = kStraightCameraStart;
    race.ScrollPhase = race.Direction == +1 ? 0 : kPiece;
    race.MapSpeed = race.Course.MapSpeedStraight;
    Regroup(race);
}

// In the bend a view size below the largest shows a part of the view, enlarged to fill it; the straight is shown
// whole.
void Zoom(Race& race, Frame& frame) {
    if (race.State > kBend) {
        race.ViewZoom = 1.0;
        race.ZoomX = race.ZoomY = 0;
    } else {
        race.ViewZoom = (race.ViewSize + 4) * 0.05;
        race.ZoomY = Trunc((H - H * race.ViewZoom) * 0.7);
        race.ZoomX = race.Direction == +1 ? 0 : Trunc(W - W * race.ViewZoom);
    }
    frame.Zoom = race.ViewZoom;
    frame.ZoomX = race.ZoomX;
    frame.ZoomY = race.ZoomY;
}

// A furlong pole comes into view as the watched runner comes within a few metres of it, and passes across the
// view a step a frame; then the next one is awaited.
void ShowPole(Race& race, Frame& frame, double remain) {
    const int pole_metres = kPoleEvery * (race.PoleIndex + 1);
    if (race.PoleStep == -2 && remain > 0 && pole_metres - kPoleSighted <= remain && remain <= pole_metres)
        race.PoleStep = -1;
    if (race.PoleStep == -2) return;
    frame.PoleX = race.Direction == +1 ? kStep * race.PoleStep : W - kStep * race.PoleStep - kStep;
    frame.PoleY = frame.StraightView ? 32 : 210;
    frame.PoleIndex = race.PoleIndex;
    if (kStep * race.PoleStep < W + kStep) {
        ++race.PoleStep;
    } else {
        race.PoleStep = -2;
        --race.PoleIndex;
    }
}

// The winning post comes into view a few metres out, sooner when the user follows a runner of their own choice, and
// slides in until it stands at its last step. Returns true in the frame that it gets there.
bool ShowPost(Race& race, Frame& frame, double remain) {
    const int last_step = race.Direction == +1 ? 10 : 14;
    if (!frame.StraightView || !(remain <= 4 || (FocusChosen(race) && remain <= 22))) return false;
    if (race.GoalStep == -1) race.FocusEnabled = false;
    frame.PostX = race.Direction == +1 ? kStep * race.GoalStep : W - kStep * race.GoalStep - kStep;
    const bool arrived_now = race.GoalStep == last_step - 1;
    if (race.GoalStep < last_step) ++race.GoalStep;
    return arrived_now;
}

// The track's pieces scroll by a step a frame against the runners' way, until the post has come to rest in the slow
// motion.
void ScrollTrack(Race& race, bool arrived_now) {
    const int last_step = race.Direction == +1 ? 10 : 14;
    if (race.State < 0 || (race.State >= kSlowMotion && race.GoalStep >= last_step && !arrived_now)) return;
    race.ScrollPhase += kStep * race.Direction;
    if (race.ScrollPhase == kPiece) {
        race.ScrollPhase = 0;
    } else if (race.ScrollPhase == 0) {
        race.ScrollPhase = kPiece;
    } else if (race.ScrollPhase < 0) {
        race.ScrollPhase += kPiece;
    }
}

// The race view of a frame: the runners, the pole and post over the track as it scrolls. The rails stand in front
// of the runners before the start and in the bend.
void ComposeView(Race& race, Frame& frame) {
    frame.Composed = true;
    if (race.State > 0) MoveRunners(race);
    frame.StraightView = InStraightView(race);
    frame.ScrollPhase = race.ScrollPhase;
    frame.RunnersBehindRails = race.State == kRunnersTable || race.State == kBend;
    if (frame.RunnersBehindRails) StepRace(race, frame);

    const double remain = race.U(race.Watched()).Remain;
    if (race.State != kRunnersTable) ShowPole(race, frame, remain);
    const bool arrived_now = ShowPost(race, frame, remain);
    ScrollTrack(race, arrived_now);
    if (!frame.RunnersBehindRails) StepRace(race, frame);
}

// The slow motion lasts until more than a third of the field is home; then the count-down, and the commentary, run
// out before the result.
void FollowTheFinish(Race& race) {
    if (race.State == kSlowMotion) {
        int first_running = Count(race);
        for (int i = 0; i < Count(race); ++i) {
            const UmaState& uma = race.U(race.RankOrder[static_cast<std::size_t>(i)]);
            if (!uma.Out && uma.Remain > 0) {
                first_running = i;
                break;
            }
        }
        if (first_running > Count(race) / 3) race.State = kCountDown;
    } else if (race.State == kCountDown) {
        --race.EndCount;
        if (race.EndCount <= 0 && race.CommentPhase == -1) {
            race.State = kResultTable;
            race.TableScroll = 320;
        }
    }
}

}  // namespace

bool IsWaiting(const Race& race) {
    return (race.Stopped && race.State > 0) || race.State == kEnded;
}

Frame Advance(Race& race, Random& random, const MapPixel& map) {
    Frame frame;
    if (IsWaiting(race)) return frame;
    const bool moving = race.State > 0 && (race.State < kStraight || race.PauseFrames == 0);
    if (moving) CountDownTheCourse(race);
    if (race.Course.StraightLength >= race.U(race.Leader()).Remain && race.State != kRunnersTable) {
        if (race.State == kBend) TurnIntoTheStraight(race);
        if (race.PauseFrames > 0) --race.PauseFrames;
    }
    if (race.State > kBend && race.PauseFrames == 0) CheckpointRates(race);
    Zoom(race, frame);
    if (race.State < kStraight || race.PauseFrames == 0) ComposeView(race, frame);

    if (race.State > 0) MakeCommentary(race, random, frame);
    const CourseGeometry& course = race.Course;
    if ((course.BendLeft + course.StraightLeft >= kPanelLastMetres &&
         (race.State < kStraight || race.PauseFrames == 0)) ||
        race.State == kResultTable)
        OrderPanel(race, frame);
    if (race.State > 0) CourseMap(race, map, frame);
    if (race.State < 1) RunnerTables(race, frame);
    FollowTheFinish(race);
    return frame;
}

bool ClickView(Race& race, bool on_view) {
    switch (race.State) {
        case kEnded:
        case kResultTable: return true;
        case kRunnersTable:
            race.State = kBend;
            race.Stopped = false;
            break;
        case kBend:
        case kStraight:
            if (on_view) race.Stopped = !race.Stopped;
            break;
        case kCountDown:
            if (on_view) {
                race.State = kResultTable;
                race.TableScroll = 320;
            }
            break;
        default: break;
    }
    if (race.PauseFrames == 1) {
        race.Comment.WaitFrames = 0;
        race.Comment.LinePending = false;
    }
    return false;
}

void ChooseFocus(Race& race, int item) {
    race.Focus = item - 1;
    if (race.State == kStraight) race.FocusJump = true;
}

}  // namespace ravelo
