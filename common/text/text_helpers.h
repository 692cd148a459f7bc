// Numbers as display text, padding and trimming, and the lookup in an index line.
#pragma once

#include <array>

#include "platform/text.h"

namespace sorvan {

// 0 to 9 as a full-width digit; any other number in plain digits.
Text ZenkakuNumber(int number);
// 1 to 20 circled, 0 as two blanks; any other number in plain digits.
Text MaruNumber(int number);

// These walk in steps of two bytes: they are for full-width text.
// Full-width spaces become two blanks; only the left side is trimmed.
Text ZenkakuSpaceTrim(TextView text);
// The same trimmed on both sides: a full-width field as it reads.
Text ZenkakuTrim(TextView text);
// Drops full-width spaces and pairs of blanks.
Text DeleteSpace(TextView text);

// The side on which the padding goes.
enum class Pad { Left, Right };

// Exactly `width` bytes: a longer text is cut, even inside a character.
Text PadSpace(Pad side, int width, TextView text);
Text PadZero(Pad side, int width, int number);

enum class Leading { SpacesToZeros, ZerosToSpaces };
Text ReplaceSpaceZero(Leading change, TextView text);

// Padded on the right; a name that begins with a full-width Latin letter is first made half-width.
Text HankakuPad(TextView text, int width);

// The 0-based cell of `token` in a line of cells of the token's width; -1 without one.
int GetListIndex(TextView list, TextView token);

// What stands for a missing time: " " or "9.99.9".
enum class NoTime { Blank, Nines };
// 1234 gives "2.03.4".
Text FormatTime(int tenths, NoTime none = NoTime::Blank);
// The same in a buffer of the caller's, for the cells of a long list that keep their storage when written again.
using TimeBuffer = std::array<char, 32>;
TextView FormatTime(int tenths, TimeBuffer& buffer, NoTime none = NoTime::Blank);
// A percentage of counts or sums (never negative) in six bytes, rounded half up: 1 of 8 gives " 12.50", 1 of 32
// "  3.13".
Text FormatRate(long long part, long long whole);
// part / whole with `decimals` (0 to kMaxQuotientDecimals) after the point, worked out in integers and rounded half
// up, away from zero: 25 / 16 gives "1.563" for 3, never a figure that a binary fraction has moved off its half. Where
// a `width` is given, padded to it on the left as PadSpace pads. A whole of 0 gives "0".
inline constexpr int kMaxQuotientDecimals = 3;
Text FormatQuotient(long long part, long long whole, int decimals, int width = 0);
// The same two in a buffer of the caller's, for the many figures of a list, which are then copied once into their
// cells. A width beyond the buffer pads to its size.
using FigureBuffer = std::array<char, 40>;
TextView FormatRate(long long part, long long whole, FigureBuffer& buffer);
TextView FormatQuotient(long long part, long long whole, int decimals, int width, FigureBuffer& buffer);
// Two decimals, rounded as a format of "{:.2f}" rounds them: 99.125 gives "99.12", 99.126 "99.13".
Text FormatHundredths(double value);
// With `decimals` (0 to kMaxFixedDecimals) after the point, rounded as a format of "{:.3f}" rounds them for 3; and
// where a `width` is given, padded to it on the left as PadSpace pads.
inline constexpr int kMaxFixedDecimals = 6;
Text FormatFixed(double value, int decimals, int width = 0);

}  // namespace sorvan
