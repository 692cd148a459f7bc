// A JV-Link on a folder of records whose calls a test can watch and make fail.
#pragma once

#include <map>

#include "platform/jvlink/folder_link.h"

namespace sorvan {

enum class JVCall { Init, SetUIProperties, Open, RTOpen, Status, Read, Filedelete, Close };

class ScriptedLink : public FolderLink {
public:
    using FolderLink::FolderLink;

    // The `nth` such call from now on does nothing but return `code`.
    void WillReturn(JVCall call, int code, int nth = 1) { codes_[{call, counts_[call] + nth}] = code; }
    int Count(JVCall call) { return counts_[call]; }

    std::function<void(JVCall)> BeforeCall;
    Text SoftwareId;
    Lines Opened;  // "RACE 20240101000000 1", "0B12 20240106"
    Lines Deleted;
    Text VersionDigits = FolderLink::Version();
    std::optional<std::intptr_t> ParentWindow;

    int JVInit(TextView software_id) override {
        SoftwareId = software_id;
        const auto code = Scripted(JVCall::Init);
        return code ? *code : FolderLink::JVInit(software_id);
    }
    int JVSetUIProperties() override { return Scripted(JVCall::SetUIProperties).value_or(0); }
    JVOpenResult JVOpen(TextView data_spec, TextView from_time, int option) override {
        Opened.push_back(Format("{} {} {}", data_spec, from_time, option));
        const auto code = Scripted(JVCall::Open);
        return code ? JVOpenResult{*code} : FolderLink::JVOpen(data_spec, from_time, option);
    }
    int JVRTOpen(TextView data_spec, TextView key) override {
        Opened.push_back(Format("{} {}", data_spec, key));
        const auto code = Scripted(JVCall::RTOpen);
        return code ? *code : FolderLink::JVRTOpen(data_spec, key);
    }
    int JVStatus() override {
        const auto code = Scripted(JVCall::Status);
        return code ? *code : FolderLink::JVStatus();
    }
    JVReadResult JVRead() override {
        const auto code = Scripted(JVCall::Read);
        return code ? JVReadResult{.Code = *code, .FileName = "scripted.jvd"} : FolderLink::JVRead();
    }
    int JVFiledelete(TextView file_name) override {
        Deleted.emplace_back(file_name);
        return Scripted(JVCall::Filedelete).value_or(0);
    }
    // Closes whatever it returns.
    int JVClose() override { return Scripted(JVCall::Close).value_or(FolderLink::JVClose()); }
    Text Version() override { return VersionDigits; }
    void SetParentWindow(std::intptr_t handle) override { ParentWindow = handle; }

private:
    std::optional<int> Scripted(JVCall call) {
        if (BeforeCall) BeforeCall(call);
        const auto found = codes_.find({call, ++counts_[call]});
        return found != codes_.end() ? std::optional(found->second) : std::nullopt;
    }

    std::map<JVCall, int> counts_;
    std::map<std::pair<JVCall, int>, int> codes_;
};

}  // namespace sorvan
