// Numbers as a German or French user's system writes them, for a test of what must not depend on it.
#pragma once

#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace sorvan {

// While it lives, the C library reads and writes numbers with a comma before the decimals, as the programs find it on
// such a system, where the toolkit takes the user's locale for the whole process. A system that has no such locale
// gets one made from its locale sources; one without those, either, leaves the numbers as they are and Active() false.
class DecimalCommaNumbers {
public:
    DecimalCommaNumbers();
    ~DecimalCommaNumbers();
    DecimalCommaNumbers(const DecimalCommaNumbers&) = delete;
    DecimalCommaNumbers& operator=(const DecimalCommaNumbers&) = delete;

    bool Active() const { return active_; }

private:
    std::string previous_;
    std::optional<FolderInEnvironment> made_;  // the made locale's folder, named by LOCPATH
    bool active_ = false;
};

}  // namespace sorvan
