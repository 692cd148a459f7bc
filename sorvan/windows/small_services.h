// Small things that several windows need.
#pragma once

#include <optional>

#include "sorvan/state/app_state.h"

class QString;
class QWidget;

namespace sorvan {

enum class MissingData { Race, Horse, Jockey, Trainer, Breeder, Owner, Broodmare, Offspring, Hanro, Schedule, Other };

void ShowNoData(MissingData kind);

// The current minute still counts as the future.
bool IsFutureTime(TextView yyyymmddhhnn);

// Why a name won't do as a file's: empty when it will.
Text FaultOfSaveName(TextView name, int max_length);
// Whether what the user typed will do as the name of a file; if not, it says why.
bool CheckSaveName(TextView name, int max_length);
// Whether every character typed has a CP932 code, which those outside it would otherwise lose as "?"; if not, it
// says so in the words of the name check.
bool CheckTypedText(const QString& typed);

// Each opens what it is given. Where nothing could be opened, the user is told what it was, to open it themselves.
void OpenOrSay(const Path& file_or_folder);
void OpenUrlOrSay(TextView address);
// Starts another of the programs; where it could not be started, the user is told which one.
bool StartOrSay(const Path& program);

// The colour dialog, with the custom colours that all windows share. Empty when it is cancelled.
std::optional<Color> ChooseColor(QWidget& parent, AppState& state, Color color);

}  // namespace sorvan
