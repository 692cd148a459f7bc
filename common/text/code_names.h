// The display texts of JV-Data codes. An unknown code gives a neutral text. Returned views never dangle.
#pragma once

#include "platform/text.h"

namespace sorvan {

enum class Wording { Short, Long };
enum class CharWidth { Half, Full };
enum class MawariParts { None, Direction, Course, Both };

// Always four bytes.
TextView GetJyouName(TextView code);
TextView GetJyouChar(TextView code);
// 1 to 10 for the name of a JRA course, else 0.
int GetJyouCode(TextView name);

TextView GetKeiroName(int code);
TextView GetHinsyuName(int code);
TextView GetMinaraiMark(int code);
TextView GetBabaName(int code);
TextView GetSexName(int code);
TextView GetTozaiName(int code);
TextView GetTenkoName(int code);
TextView GetKyakusituName(int code);
TextView GetYoubiName(int code);
TextView GetJyuryoName(int code);
TextView GetTrackName(int track_code);

Text GetMawariName(int track_code, MawariParts parts);
Text GetChakusaName(TextView code);

struct Ijyou {
    int Chakujun = 0;  // 0 without a place
    int Code = 0;
};
Text GetIjyouName(Ijyou ijyou, Wording wording);

// One character for the well-known countries, else the first `length` bytes of the name.
Text GetCountryName(TextView name, int length);
Text GetSyubetuName(int code, Wording wording);
// The grade or, without one, the class.
Text GetGradeName(int condition_code, TextView grade_code, CharWidth width);
Text GetKigouName(TextView code);

}  // namespace sorvan
