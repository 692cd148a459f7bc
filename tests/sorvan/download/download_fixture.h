// A program folder with a feed beside it, and a panel that notes what it is told.
#pragma once

#include <gmock/gmock.h>

#include "platform/clock.h"
#include "sorvan/download/data_download.h"
#include "tests/sorvan/download/made_records.h"
#include "tests/support/scripted_link.h"
#include "tests/support/temp_folder.h"

namespace sorvan {

struct NotingPanel : DownloadProgress {
    void SetCaption(TextView caption) override {
        Captions.emplace_back(caption);
        if (!CancelAt.IsEmpty() && caption.Contains(CancelAt)) Cancelled = true;
    }
    void SetLabel1(TextView label) override { Labels.emplace_back(label); }
    void SetLabel2(TextView label) override { Labels.emplace_back(label); }
    void SetBar(int position, int maximum) override { IsBarFull = position == maximum; }
    bool IsCancelled() const override { return Cancelled; }
    void UncheckCancel() override { Cancelled = false; }
    void ShowMessage(TextView message) override {
        Messages.emplace_back(message);
        CaptionsBehind.push_back(Captions.empty() ? Text() : Captions.back());
    }

    Text CancelAt;  // the user cancels on seeing this in a caption
    bool Cancelled = false;
    bool IsBarFull = false;
    Lines Captions;
    Lines Labels;
    Lines Messages;
    Lines CaptionsBehind;  // the caption on the panel as each message was shown
};

class DownloadFixture : public testing::Test {
protected:
    DownloadFixture() {
        state_.Settings.NoVersionCheck = true;
        state_.Settings.HanroDownload = true;
        state_.Roots.UserFolder = state_.Roots.UsersFolder() / "1";
        SaveLines(Data("ZebFdate.dat"), Lines(7, "20240101000000"), SaveMode::Deferred);
    }

    // Each call publishes a file that is newer than the one before.
    void Publish(const char* spec, const Lines& records) {
        last_stamp_ = Format("2024060900{:04}", ++published_);
        SaveLines(folder_ / "feed" / spec / ToPath(last_stamp_ + "-test.jvd"), records, SaveMode::Deferred);
    }

    DownloadResult Download(const DownloadRequest& request = {}) {
        NotingPanel fresh;
        fresh.CancelAt = std::exchange(cancel_at_, {});
        panel_ = fresh;
        JVLinkConnection connection(link_, state_.Deploy, panel_);
        EXPECT_TRUE(connection.JVLinkInit());
        return DataDownload(state_, connection, panel_, request);
    }

    DownloadResult Merge(const Lines& records, const char* spec = "RACE") {
        Publish(spec, records);
        return Download();
    }

    Path Data(const char* name) const { return state_.Roots.DataRoot / name; }
    Lines Stored(const char* name) const { return ReadLines(Data(name)); }

    TempFolder folder_{TempFolder::Medium::Memory};
    FixedClock clock_{"20240610120000"};
    AppState state_{folder_ / "program"};
    ScriptedLink link_{folder_ / "feed"};
    NotingPanel panel_;
    Text cancel_at_;
    Text last_stamp_;
    int published_ = 0;
};

}  // namespace sorvan
