// Small things that several windows need.
#pragma once

#include "platform/text.h"

namespace sorvan {

enum class MissingData { Race, Horse, Jockey, Trainer, Breeder, Owner, Broodmare, Offspring, Hanro, Schedule, Other };

void ShowNoData(MissingData kind);

// The current minute still counts as the future.
bool IsFutureTime(TextView yyyymmddhhnn);

}  // namespace sorvan
