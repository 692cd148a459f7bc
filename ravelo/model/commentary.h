// The race caller: chooses a line from the template table, fills it and types it out, three characters a frame.
#pragma once

#include "ravelo/model/race.h"

namespace ravelo {

// The 108 templates, addressed by number.
const std::vector<Text>& MessageList();

// One frame of the commentary: advances the typewriter, chooses the next line when one is due, and leaves the rows
// to show in the frame.
void MakeCommentary(Race& race, Random& random, Frame& frame);

// Chooses the next line for the box, fills it and queues it to be typed out.
void ChooseCommentLine(Race& race, Random& random);

// Template `line` with its placeholders filled for `subject` and the commentary's second horse, lane word, margin,
// count and position, followed by the end marker "/w".
Text FillCommentLine(Race& race, int line, int subject);

// The display width of a row in the box, in pixels.
int CommentWidth(TextView row);

}  // namespace ravelo
