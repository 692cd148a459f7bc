#include "bench/harness.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>

namespace sorvan {
namespace {

FileTraffic child_traffic;

FileTraffic TrafficSoFar() {
    FileTraffic traffic = GetFileTraffic();
    traffic += child_traffic;
    return traffic;
}

double Seconds(const Job& job, FileTraffic& traffic) {
    if (job.Prepare) job.Prepare();
    const FileTraffic before = TrafficSoFar();
    const auto start = std::chrono::steady_clock::now();
    job.Run();
    benchmark::ClobberMemory();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    traffic = TrafficSoFar() - before;
    return seconds;
}

double Megabytes(double bytes) {
    return bytes / (1 << 20);
}

double Median(std::vector<double> times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
}

double OwnPeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

bool Report(const Benchmark& benchmark, const Comparison& result) {
    const double ratio = result.SubjectSeconds / result.YardstickSeconds;
    const double megabytes = result.PeakMegabytes.value_or(OwnPeakMegabytes());
    fmt::print("  subject {:.3f} ms, yardstick {:.3f} ms, peak memory {:.0f} MB{}\n", result.SubjectSeconds * 1000,
               result.YardstickSeconds * 1000, megabytes,
               benchmark.MegabyteLimit ? fmt::format(" (limit {})", *benchmark.MegabyteLimit) : "");
    fmt::print("  subject read {:.1f} MB, wrote {:.1f} MB; yardstick read {:.1f} MB, wrote {:.1f} MB\n",
               Megabytes(result.SubjectBytes.Read), Megabytes(result.SubjectBytes.Written),
               Megabytes(result.YardstickBytes.Read), Megabytes(result.YardstickBytes.Written));
    bool within = megabytes <= benchmark.MegabyteLimit.value_or(megabytes);
    for (const ByteLimit& limit : result.ByteLimits) {
        fmt::print("  {} {:.1f} MB (limit {:.1f} MB)\n", limit.What, Megabytes(limit.Bytes), Megabytes(limit.Limit));
        within &= limit.Bytes <= limit.Limit;
    }
    fmt::print("{}: ratio {:.3f} (limit {})\n", benchmark.Name, ratio, benchmark.Limit);
    return within && ratio <= benchmark.Limit;
}

}  // namespace

void AddChildTraffic(const FileTraffic& traffic) {
    child_traffic += traffic;
}

Comparison Compare(const Job& subject, const Job& yardstick, int rounds) {
    std::vector<double> subject_times;
    std::vector<double> yardstick_times;
    Comparison result;
    for (int round = 0; round < rounds; ++round) {
        subject_times.push_back(Seconds(subject, result.SubjectBytes));
        yardstick_times.push_back(Seconds(yardstick, result.YardstickBytes));
    }
    result.SubjectSeconds = Median(subject_times);
    result.YardstickSeconds = Median(yardstick_times);
    return result;
}

int RunBenchmarks(int argc, char** argv, const std::vector<Benchmark>& benchmarks) {
    const std::string_view wanted = argc > 1 ? argv[1] : "";
    bool within_limits = true;
    for (const Benchmark& benchmark : benchmarks) {
        if (wanted == "--list") {
            fmt::print("{}\n", benchmark.Name);
        } else if (wanted.empty() || wanted == benchmark.Name) {
            within_limits &= Report(benchmark, benchmark.Measure());
        }
    }
    return within_limits ? 0 : 1;
}

}  // namespace sorvan
