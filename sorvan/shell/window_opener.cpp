#include "sorvan/shell/window_opener.h"

#include "common/records/horse_line.h"
#include "platform/clock.h"
#include "platform/ui/message_box.h"
#include "sorvan/results/data/race_result.h"
#include "sorvan/windows/busy.h"

namespace sorvan {
namespace {

constexpr std::size_t kMostOfOneKind = 3;

std::nullopt_t Refuse(TextView message) {
    ShowMessage(message);
    return std::nullopt;
}

std::optional<WindowContent> LookUpResult(const DataStore& store, const WindowRequest& request) {
    const FoundRace race = FindResultRace(store, request.Key);
    if (!race.Refusal.IsEmpty()) return Refuse(race.Refusal);
    return WindowContent{.LinkData = race.Line, .MarkKettoNums = request.MarkKettoNums};
}

std::optional<WindowContent> LookUpHorse(const Services& services, TextView uma_key) {
    const Text line = services.Store.GetRecord("UM", uma_key);
    if (line.IsEmpty()) return Refuse("競走馬データがありません。"_t);
    const BusyScope busy(services.State);
    const HorseLine horse(line);
    // Only races with results are listed, so none is later than the current year.
    const Text last_year = horse.DelKubun() != 0 ? Text(horse.MakeDate().Left(4)) : Today().Left(4);
    WindowContent content{.LinkData = line};
    for (const UmaRun& run : services.Store.GetUmaRuns({.UmaKey = uma_key, .Date = last_year + "9999"})) {
        content.RaceData.insert(content.RaceData.end(), {run.Race, run.Runner});
    }
    return content;
}

std::optional<WindowContent> LookUpPerson(const DataStore& store, TextView kind_and_code) {
    const Text line = store.GetRecord(kind_and_code.Left(2), kind_and_code.From(3));
    if (line.IsEmpty()) return Refuse("データがありません。"_t);
    return WindowContent{.LinkData = line};
}

// The album and the lists that the menu opens keep what they show when they are asked for again.
bool ReloadsOpenWindow(const WindowRequest& request) {
    switch (request.Kind) {
        case SubWindowKind::Touhyou:
        case SubWindowKind::Henkou:
        case SubWindowKind::Baken:
        case SubWindowKind::Album:
        case SubWindowKind::Check: return false;
        case SubWindowKind::Kaisai: return !request.Key.IsEmpty();
        default: return true;
    }
}

std::size_t MostWindows(const Options& options, SubWindowKind kind) {
    const bool several =
        (kind == SubWindowKind::Seiseki && options.SeisekiMulti) || (kind == SubWindowKind::Uma && options.UmaMulti);
    return several ? kMostOfOneKind : 1;
}

}  // namespace

WindowOpener::WindowOpener(const Services& services, Corner corner) : services_(services), corner_(std::move(corner)) {}

WindowOpener::~WindowOpener() {
    qDeleteAll(std::exchange(windows_, {}));
}

void WindowOpener::OpenWindow(const WindowRequest& request) {
    if (!CanOpen(request.Kind)) return;
    const bool odds = request.Kind == SubWindowKind::Odds;
    if (odds && (request.Key == "Close" || request.RaceData.empty())) return Close(request.Kind);

    std::optional<WindowContent> content = LookUp(request);
    if (!content) return;
    ToolWindow* window = Reusable(request);
    if (window == nullptr) return Create(request.Kind, std::move(*content));

    if (ReloadsOpenWindow(request)) {
        window->Show(std::move(*content));
    } else {
        window->ReloadIfStale();
    }
    if (window->isMinimized()) window->showNormal();
    // The odds comparison follows the clicks on the race card, and must not take them away from it.
    if (odds) return;
    window->raise();
    window->activateWindow();
}

std::optional<WindowContent> WindowOpener::LookUp(const WindowRequest& request) const {
    switch (request.Kind) {
        case SubWindowKind::Seiseki: return LookUpResult(services_.Store, request);
        case SubWindowKind::Uma: return LookUpHorse(services_, request.Key);
        case SubWindowKind::CKData: return LookUpPerson(services_.Store, request.Key);
        default: return WindowContent{.LinkData = request.Key, .RaceData = request.RaceData};
    }
}

ToolWindow* WindowOpener::Reusable(const WindowRequest& request) const {
    const std::vector<ToolWindow*> open = OpenWindows(request.Kind);
    for (ToolWindow* window : open) {
        if (window->ShownKey() == request.Key) return window;
    }
    return open.size() >= MostWindows(services_.State.Settings, request.Kind) ? open.back() : nullptr;
}

void WindowOpener::Create(SubWindowKind kind, WindowContent content) {
    std::unique_ptr<ToolWindow> made(factories_.at(kind)(services_));
    made->Show(std::move(content));
    made->Place(corner_(*made), static_cast<int>(OpenWindows(kind).size()));

    ToolWindow* window = windows_.emplace_back(made.release());
    QObject::connect(window, &ToolWindow::Closed, [this, window] { std::erase(windows_, window); });
    window->show();
}

void WindowOpener::Close(std::optional<SubWindowKind> kind) {
    for (ToolWindow* window : OpenWindows(kind)) window->close();
}

std::vector<ToolWindow*> WindowOpener::OpenWindows(std::optional<SubWindowKind> kind) const {
    std::vector<ToolWindow*> found;
    std::ranges::copy_if(windows_, std::back_inserter(found),
                         [kind](const ToolWindow* window) { return !kind || window->Kind() == kind; });
    return found;
}

ToolWindow* WindowOpener::Newest(SubWindowKind kind) const {
    const std::vector<ToolWindow*> open = OpenWindows(kind);
    return open.empty() ? nullptr : open.back();
}

}  // namespace sorvan
