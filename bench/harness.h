// Every benchmark times a subject and a yardstick in one run and judges their ratio.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace sorvan {

struct Job {
    std::function<void()> Run;
    std::function<void()> Prepare;  // optional; runs before each round, off the clock
};

// A bound on the bytes that a benchmark's subject reads or writes, which fails the benchmark as a slow time does.
struct ByteLimit {
    std::string What;  // "read", "written", "read by the three-year update"...
    double Bytes = 0;
    double Limit = 0;
};

struct Comparison {
    double SubjectSeconds = 0;
    double YardstickSeconds = 0;
    // Of the subject, where it runs as a process of its own. Otherwise this process's peak is shown.
    std::optional<double> PeakMegabytes;
    // Of one round, through the file seam, of this process and of the children that reported theirs.
    FileTraffic SubjectBytes;
    FileTraffic YardstickBytes;
    std::vector<ByteLimit> ByteLimits;
};

// What a child process read and written, counted into the round that runs it.
void AddChildTraffic(const FileTraffic& traffic);

// The median times of `rounds` rounds. The two take turns, so that a busy machine slows both alike.
Comparison Compare(const Job& subject, const Job& yardstick, int rounds);

struct Benchmark {
    std::string_view Name;
    double Limit;
    std::function<Comparison()> Measure;
    std::optional<double> MegabyteLimit;
};

// The body of a benchmark program's main(). With "--list" it prints the names; with a name it runs that one.
// Returns non-zero when one is over its limit.
int RunBenchmarks(int argc, char** argv, const std::vector<Benchmark>& benchmarks);

}  // namespace sorvan
