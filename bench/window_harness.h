// What the benchmarks that open windows share: the application they run in and the races they open.
#pragma once

#include <QApplication>

#include <stdexcept>

#include "bench/harness.h"
#include "common/text/race_facts.h"
#include "platform/ui/application.h"
#include "sorvan/racecard/logic/selector_items.h"
#include "sorvan/store/data_store.h"
#include "tests/support/sample_store.h"

namespace sorvan {

// Off the screen unless told otherwise, and styled as the programs are.
inline int RunWindowBenchmarks(int argc, char** argv, const std::vector<Benchmark>& benchmarks) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    PrepareApplication(application);
    return RunBenchmarks(argc, argv, benchmarks);
}

// The first of the sample day's races that has 18 runners.
inline Text FindTodaysFullField(const DataStore& store) {
    for (const SelectorItem& meeting : ListMeetings(store, kSampleToday, RaceSource::RaceDay).Items) {
        for (const SelectorItem& race : ListRaces(store, meeting.Key, RaceSource::RaceDay).Items) {
            if (GetTousu(store.GetRecord("RA", race.Key)) == 18) return race.Key;
        }
    }
    throw std::runtime_error("The sample season has no race of 18 runners today");
}

}  // namespace sorvan
