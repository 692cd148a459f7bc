// A vote page standing in for IPAT's that keeps which of its boxes are ticked; its lists and boxes are each test's own.
#pragma once

#include <set>

#include "sorvan/betting/logic/ipat_steps.h"

namespace sorvan::test {

class TickedPage : public VotePage {
public:
    void Tick(int index, bool checked) override {
        if (checked) {
            ticked.insert(index);
        } else {
            ticked.erase(index);
        }
    }

    std::set<int> ticked;
};

}  // namespace sorvan::test
