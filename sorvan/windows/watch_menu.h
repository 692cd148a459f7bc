// The menu of the ten watch groups, through which any window puts a horse on the watch list.
#pragma once

#include <QMenu>

#include "sorvan/windows/services.h"

namespace sorvan {

struct CheckCandidate {
    Text KettoNum;
    Text Bamei;
    Text RaceKey;  // where it was picked, if in a race: for a horse without a record of its own
};

class WatchMenu : public QMenu {
    Q_OBJECT

public:
    WatchMenu(const Services& services, QWidget* parent);

    // Both pop the menu up and return at once.
    void Offer(CheckCandidate horse, QPoint global_position);
    // For the window that moves watched horses between groups, which are numbered from 1.
    void OfferGroups(std::function<void(int groupe)> chosen, QPoint global_position);

private:
    void AddHorse(const CheckCandidate& horse, int groupe);

    const Services services_;
    std::function<void(int)> chosen_;
};

}  // namespace sorvan
