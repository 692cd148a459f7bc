#include "sorvan/download/error_log.h"

#include <gmock/gmock.h>

#include "sorvan/store/store_paths.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

// The log is read in the records' own code, so a name in a refused record stays legible.
TEST(ErrorLog, ARefusedRecordIsWrittenAsTextWithOnlyControlBytesReplaced) {
    struct Case {
        Text Record;
        Text Logged;
    };
    const std::vector<Case> cases{
        {"UM1 ｱｲ ホシノ①髙～"_t, "不正なレコード:UM1 ｱｲ ホシノ①髙～"_t},
        {Text::FromBytes("RA\t\x01\x7F"
                         "x\r\n"),
         "不正なレコード:RA???x??"_t},
        // Cut after 40 bytes: the half of a character goes, and so does a lead byte without its partner.
        {Text::FromBytes(std::string(39, 'A')) + "馬"_t,
         Text("不正なレコード:"_t) + Text::FromBytes(std::string(39, 'A'))},
        {Text::FromBytes("AB\x81\x05"
                         "C"),
         "不正なレコード:AB??C"_t},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Logged);
        const TempFolder folder;
        const Folders roots = Folders::ForProgram(folder.Root());
        ErrorLog log;
        log.AddSkippedRecord("不正なレコード:"_t, test.Record);
        log.Save(roots);
        EXPECT_THAT(ReadLines(StorePaths(roots).ErrorLog()), testing::ElementsAre(test.Logged, ""_t));
    }
}

}  // namespace
}  // namespace sorvan
