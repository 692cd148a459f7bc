// Drives the object of server.cpp through the program's COM client. Exits with the number of failed checks.

#include <cstdio>

#include "platform/jvlink/com_link.h"

namespace sorvan {
namespace {

int failures = 0;

void Check(bool holds, int line, const char* condition) {
    if (holds) return;
    std::printf("client.cpp:%d: failed: %s\n", line, condition);
    ++failures;
}
#define CHECK(condition) Check((condition), __LINE__, #condition)

void ArgumentsAndCodesPass(JVLink& link) {
    CHECK(link.JVInit("試験/Ver1"_t) == 0);
    CHECK(link.JVInit("other") == -101);
    CHECK(link.JVRTOpen("0B12", "20240106") == 0);
    CHECK(link.JVRTOpen("0B12", "20240107") == jv::kMaintenance);
    CHECK(link.JVOpen("RACE", "20240101000000", 1).Code == -111);

    const JVOpenResult opened = link.JVOpen("RACE", "20240101000000", 4);
    CHECK(opened.Code == 0 && opened.ReadCount == 7 && opened.DownloadCount == 3);
    CHECK(opened.LastFileTimestamp == "20240108120000");
    CHECK(link.JVSetUIProperties() < jv::kMaintenance);
}

void RecordsArriveByteForByte(JVLink& link) {
    const JVReadResult first = link.JVRead();
    CHECK(first.Code == 19 && first.FileName == "RA01.jvd");
    CHECK(first.Record.Bytes() == "RA\x95\x5C\xB1\x81\x60\x81\x7C\x87\x40\xFB\xFC\\\x81\x40 \r\n");
    CHECK(link.JVRead().Record == "O6" + Text(83281, '9') + "\r\n");
    CHECK(link.JVRead().Code == jv::kEndOfFile);

    const JVReadResult damaged = link.JVRead();
    CHECK(IsDamagedFile(damaged.Code) && damaged.Record.IsEmpty());
    CHECK(link.JVFiledelete(damaged.FileName) == 0);
    CHECK(link.JVRead().Code == 0);

    CHECK(link.JVClose() == 0);
    link.JVSkip();
    CHECK(link.JVRead().Code == 83285);
}

void PropertiesAreReadAndSet(JVLink& link) {
    CHECK(link.Version() == "0490");
    CHECK(link.TotalReadKilobytes() == 5000);
    CHECK(link.FinishedFileBytes() == 2048);
    link.SetParentWindow(0x1234);
    CHECK(link.JVStatus() == 0x1234);  // the server echoes it
}

}  // namespace
}  // namespace sorvan

int main() {
    using namespace sorvan;
    CHECK(CreateComLink("Sorvan.Unregistered") == nullptr);
    const std::unique_ptr<JVLink> link = CreateComLink("Sorvan.TestLink");
    CHECK(link != nullptr);
    if (link) {
        ArgumentsAndCodesPass(*link);
        RecordsArriveByteForByte(*link);
        PropertiesAreReadAndSet(*link);
    }
    std::printf("%d checks failed\n", failures);
    return failures;
}
