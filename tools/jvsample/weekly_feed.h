// The data specs that are opened with a from-time. Nearly all of their files come out on Monday morning.
#pragma once

#include "tools/jvsample/feed_folder.h"
#include "tools/jvsample/world.h"

namespace sorvan::sample {

// The world on a Monday: the last weekend is booked, and the next has its runners.
struct WeekNews {
    Date Monday;
    Races Finished;
    Races FinishedAway;
    Races Declared;
    Races Nominated;  // the weekend after
};

class WeeklyFeed {
public:
    WeeklyFeed(FeedFolder& feed, const World& world)
        : feed_(feed), world_(world), scheduled_until_(world.FirstSaturday) {}

    // To be called for each week in turn.
    void Publish(const WeekNews& week);

private:
    void PublishSchedule(const WeekNews& week);
    void PublishResults(const WeekNews& week);
    void PublishCorrections(const WeekNews& week);
    void PublishFinalOdds(const WeekNews& week);
    void PublishCards(const WeekNews& week);
    void PublishMasters(const WeekNews& week);
    void PublishBloodstock(Date monday);
    void PublishWorkouts(Date monday);

    FeedFolder& feed_;
    const World& world_;
    Date scheduled_until_;
    std::size_t published_parents_ = 0;
    std::size_t published_foals_ = 0;
};

}  // namespace sorvan::sample
