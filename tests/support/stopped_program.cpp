#include "tests/support/stopped_program.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

extern char** environ;

namespace sorvan {
namespace {

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> list;
    for (std::string& string : strings) list.push_back(string.data());
    list.push_back(nullptr);
    return list;
}

// Runs `program` with `library` preloaded and `wanted` among its settings, which take the place of any that the
// libraries read.
int RunPreloaded(const Path& program, const std::vector<std::string>& arguments, const char* library,
                 std::vector<std::string> wanted, const Path& errors) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> settings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view setting = *entry;
        if (!setting.starts_with("SORVAN_STOP_AT=") && !setting.starts_with("SORVAN_FAIL_AT=") &&
            !setting.starts_with("SORVAN_FAIL_ERRNO=") && !setting.starts_with("SORVAN_FAIL_COUNT=") &&
            !setting.starts_with("SORVAN_CALL_LOG=") && !setting.starts_with("LD_PRELOAD=")) {
            settings.emplace_back(setting);
        }
    }
    settings.push_back(fmt::format("LD_PRELOAD={}", library));
    settings.insert(settings.end(), wanted.begin(), wanted.end());
    std::vector<char*> argument_list = Pointers(words);
    std::vector<char*> environment = Pointers(settings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errors_file = errors.empty() ? std::string("/dev/null") : errors.string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int failure =
        posix_spawn(&child, words.front().c_str(), &actions, nullptr, argument_list.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

int RunStopped(const Path& program, const std::vector<std::string>& arguments, long stop_at, const Path& log) {
    std::vector<std::string> settings;
    if (stop_at != 0) settings.push_back(fmt::format("SORVAN_STOP_AT={}", stop_at));
    if (!log.empty()) settings.push_back(fmt::format("SORVAN_CALL_LOG={}", log.string()));
    return RunPreloaded(program, arguments, SORVAN_STOP_AT_CALL, std::move(settings), {});
}

int RunFailing(const Path& program, const std::vector<std::string>& arguments, long fail_at, int error,
               const Path& errors, bool lasting) {
    return RunPreloaded(program, arguments, SORVAN_FAIL_AT_CALL,
                        {fmt::format("SORVAN_FAIL_AT={}", fail_at), fmt::format("SORVAN_FAIL_ERRNO={}", error),
                         fmt::format("SORVAN_FAIL_COUNT={}", lasting ? 0 : 1)},
                        errors);
}

long CountCalls(const Path& log) {
    const Lines lines = ReadLines(log);
    return lines.empty() ? 0 : std::atol(std::string(lines.back().Bytes()).c_str());
}

long CallsOfAWholeRun(const Path& program, const std::vector<std::string>& arguments, const Path& log) {
    return RunStopped(program, arguments, 0, log) == 0 ? CountCalls(log) : -1;
}

std::vector<Fault> FaultsAtEveryCall(long calls) {
    constexpr int kErrors[] = {ENOSPC, EIO, EROFS, EACCES};
    std::vector<Fault> faults;
    for (long call = 1; call <= 2 * calls; ++call) {
        const bool lasting = call > calls;
        faults.push_back({lasting ? call - calls : call, kErrors[call % std::size(kErrors)], lasting});
    }
    return faults;
}

std::string Describe(const Fault& fault, long calls) {
    return fmt::format("failed at call {} of {} with {}{}", fault.At, calls, fault.Error,
                       fault.Lasting ? " and on" : "");
}

}  // namespace sorvan
