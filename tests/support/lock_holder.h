// Another process that holds a lock until it is killed, as another copy of a program would.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace sorvan {

class LockHolder {
public:
    // What the hold function is given to call while its lock lives, with whether it got the lock; it returns only when
    // the process is killed.
    using Hold = std::function<void(bool held)>;

    // `take` runs in a child process of its own.
    explicit LockHolder(const std::function<void(const Hold&)>& take) {
        int ready[2] = {};
        if (pipe(ready) != 0) throw std::runtime_error("no pipe for the lock holder");
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            take([&](bool held) {
                const char answer = held ? '1' : '0';
                if (write(ready[1], &answer, 1) != 1) _exit(1);
                for (;;) pause();
            });
            _exit(0);
        }
        close(ready[1]);
        char answer = 0;
        held_ = read(ready[0], &answer, 1) == 1 && answer == '1';
        close(ready[0]);
    }
    ~LockHolder() { Kill(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Held() const { return held_; }

    // Returns once the system has let go of whatever the process held.
    void Kill() {
        if (child_ <= 0) return;
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
    bool held_ = false;
};

}  // namespace sorvan
