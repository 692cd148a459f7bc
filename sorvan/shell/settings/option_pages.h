// The pages of the basic settings. Each adds its controls to `page`, and to `steps` how they are stored.
#pragma once

#include "sorvan/shell/settings/option_rows.h"
#include "sorvan/windows/services.h"

namespace sorvan {

struct OptionPage {
    const Services& Shared;
    Options& Work;
    StoreSteps& Steps;
    QBoxLayout& Left;
    QBoxLayout& Right;

    OptionRows LeftRows() const { return {Left, Steps}; }
    OptionRows RightRows() const { return {Right, Steps}; }
};

void BuildBasicPage(const OptionPage& page);
void BuildDataPage(const OptionPage& page);
void BuildDenmaPage(const OptionPage& page);
void BuildSeisekiPage(const OptionPage& page);
void BuildTouhyouPage(const OptionPage& page);
void BuildRaveloPage(const OptionPage& page);
void BuildColorPage(const OptionPage& page);
void BuildKinkyoriPage(const OptionPage& page);
void BuildEtcPage(const OptionPage& page);

// What the regular download fetches, and whether the store is shared with Brantic. The first set-up asks for it, too.
void AddDataGroup(OptionRows rows, TextView caption, Options& options, const Services& services, StoreSteps& steps);

}  // namespace sorvan
