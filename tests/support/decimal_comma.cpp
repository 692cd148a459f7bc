#include "tests/support/decimal_comma.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <clocale>
#include <cstring>

extern char** environ;

namespace sorvan {
namespace {

constexpr const char* kNames[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"};

bool UseNumbersOf(const char* name) {
    if (std::setlocale(LC_NUMERIC, name) == nullptr) return false;
    return std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

// Compiles the German locale into `folder`, quietly.
void MakeLocale(const Path& folder) {
    const std::string target = (folder / kNames[0]).string();
    const char* arguments[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawnp(&child, "localedef", &quiet, nullptr, const_cast<char**>(arguments), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&quiet);
}

}  // namespace

DecimalCommaNumbers::DecimalCommaNumbers() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
    for (const char* name : kNames) {
        if ((active_ = UseNumbersOf(name))) return;
    }
    // Where LOCPATH is set, the C library looks for locales there alone.
    made_.emplace("LOCPATH");
    MakeLocale(made_->Root());
    if ((active_ = UseNumbersOf(kNames[0]))) return;
    made_.reset();
    std::setlocale(LC_NUMERIC, previous_.c_str());
}

DecimalCommaNumbers::~DecimalCommaNumbers() {
    // The locale before was found without LOCPATH.
    made_.reset();
    std::setlocale(LC_NUMERIC, previous_.c_str());
}

}  // namespace sorvan
