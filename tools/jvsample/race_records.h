// The records about races and their runners.
#pragma once

#include "tools/jvsample/record_writer.h"
#include "tools/jvsample/world.h"

namespace sorvan::sample {

// The values are the records' data kinds.
enum class Stage : char {
    Deleted = '0',
    Card = '2',
    Flash = '6',
    Final = '7',
    CalledOff = '9',
    Local = 'A',
    Overseas = 'B',
};

// One sending of a race's records.
struct Issue {
    Stage What;
    Date Made;
};

Issue CardIssue(const Race& race);
// The last word on a race that is over.
Issue FinalIssue(const Race& race);

void WriteRace(Records& out, const Race& race, Issue issue);                          // RA
void WriteRunner(Records& out, const Race& race, const Runner& runner, Issue issue);  // SE
void WriteRunners(Records& out, const Race& race, Issue issue);
void WriteNominations(Records& out, const Race& race, Date made);  // TK

enum class MeetingState : char { Planned = '1', Held = '3' };
void WriteMeeting(Records& out, const Programme& calendar, const Meeting& meeting, MeetingState state,
                  Date made);  // YS

void WriteCourseRecord(Records& out, RecordKind kind, const Race& race);  // RC

// The name in its four lengths.
void WriteTitles(RecordWriter& record, const RacePlan& race);
// The weight and its change.
void WriteBodyWeight(RecordWriter& record, const Runner& runner);

}  // namespace sorvan::sample
