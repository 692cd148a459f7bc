// The master records of horses and people, and the horses' workouts.
#pragma once

#include "tools/jvsample/record_writer.h"
#include "tools/jvsample/world.h"

namespace sorvan::sample {

// Each tells of the world as it stands, which must be as it stood on `made`.
void WriteHorse(Records& out, const Horse& horse, Date made);             // UM
void WriteFoal(Records& out, const Horse& foal, Date made);               // SK
void WriteParent(Records& out, const Parent& parent, Date made);          // HN
void WriteJockey(Records& out, const Professional& jockey, Date made);    // KS
void WriteTrainer(Records& out, const Professional& trainer, Date made);  // CH
void WriteOwner(Records& out, const Owner& owner, Date made);             // BN
void WriteBreeder(Records& out, const Breeder& breeder, Date made);       // BR

// The timed gallops on the slopes ("HC") of one day of the week whose runners have just been declared.
void WriteWorkouts(Records& out, const World& world, Date day);

}  // namespace sorvan::sample
