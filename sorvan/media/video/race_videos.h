// The race videos of the program: where a race's video lies, and the pool of at most two video windows that show
// them. A window that the user closes is kept for the next race; the pool frees them when the program ends.
#pragma once

#include <QObject>
#include <QPoint>

#include <array>
#include <functional>
#include <vector>

#include "sorvan/windows/services.h"

namespace sorvan {

class TJRVForm;
struct VideoHandOver;

class RaceVideos : public QObject {
    Q_OBJECT

public:
    // `corner` tells where a new window's top right corner goes.
    RaceVideos(const Services& services, std::function<QPoint()> corner);
    ~RaceVideos() override;

    // Whether races are played on the video service rather than replayed.
    bool IsUsed() const;
    // Tells the user why a race has no video. `horse_ids` lists the horses to mark, each followed by "*".
    void PlayRace(TextView race_key, TextView horse_ids);
    void OpenJRV(const VideoHandOver& hand_over);
    // The program ends.
    void CloseAll();

    // Those that show a race now, minimized or not.
    std::vector<TJRVForm*> ShownWindows() const;
    // Null before the slot is first used.
    TJRVForm* Window(int slot) const { return JRVForms[static_cast<std::size_t>(slot)]; }
    int Active() const { return JRVActive; }

private:
    int PoolSize() const;

    const Services services_;
    std::function<QPoint()> corner_;
    std::array<TJRVForm*, 2> JRVForms{};
    std::array<bool, 2> JRVSlotOpen{};
    int JRVActive = -1;
};

}  // namespace sorvan
