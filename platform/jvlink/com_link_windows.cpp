#include "platform/jvlink/com_link.h"
#include "platform/jvlink/dispatch_windows.h"

namespace sorvan {
namespace {

constexpr DISPID kVersion = 16;
constexpr DISPID kTotalReadKilobytes = 17;
constexpr DISPID kFinishedFileBytes = 18;
constexpr DISPID kParentWindow = 21;

constexpr int kTimestampBufferLength = 15;

class ComLink : public JVLink {
public:
    explicit ComLink(std::unique_ptr<Dispatch> control) : control_(std::move(control)) {}

    int JVInit(TextView software_id) override { return control_->Call(L"JVInit", {ComText(software_id).In()}); }
    int JVSetUIProperties() override { return control_->Call(L"JVSetUIProperties"); }
    JVOpenResult JVOpen(TextView data_spec, TextView from_time, int option) override;
    int JVRTOpen(TextView data_spec, TextView key) override {
        return control_->Call(L"JVRTOpen", {ComText(data_spec).In(), ComText(key).In()});
    }
    int JVStatus() override { return control_->Call(L"JVStatus"); }
    JVReadResult JVRead() override;
    void JVSkip() override { control_->Call(L"JVSkip"); }
    int JVFiledelete(TextView file_name) override { return control_->Call(L"JVFiledelete", {ComText(file_name).In()}); }
    int JVClose() override { return control_->Call(L"JVClose"); }

    Text Version() override { return control_->GetText(kVersion); }
    std::int64_t TotalReadKilobytes() override { return control_->GetNumber(kTotalReadKilobytes); }
    std::int64_t FinishedFileBytes() override { return control_->GetNumber(kFinishedFileBytes); }
    // Only the lower 32 bits of a window handle count, also on 64-bit Windows.
    void SetParentWindow(std::intptr_t handle) override {
        control_->PutNumber(kParentWindow, static_cast<LONG>(handle));
    }

private:
    std::unique_ptr<Dispatch> control_;
    Text record_;
    Text file_name_;
};

JVOpenResult ComLink::JVOpen(TextView data_spec, TextView from_time, int option) {
    LONG read_count = 0;
    LONG download_count = 0;
    ComText timestamp(Text(kTimestampBufferLength, ' '));
    const int code = control_->Call(L"JVOpen", {ComText(data_spec).In(), ComText(from_time).In(), In(option),
                                                Out(read_count), Out(download_count), timestamp.Out()});
    return {code, read_count, download_count, timestamp.Value().Trim()};
}

JVReadResult ComLink::JVRead() {
    ComText buffer;
    ComText file_name;
    LONG size = jv::kRecordSize;
    const int code = control_->Call(L"JVRead", {buffer.Out(), Out(size), file_name.Out()});
    file_name_ = file_name.Value();
    record_ = code > 0 ? buffer.Value() : Text();
    // The buffer may go on behind the record.
    if (const int end = record_.Find("\r\n")) record_.Erase(end + 2, record_.Length());
    return {code, record_, file_name_};
}

}  // namespace

std::unique_ptr<JVLink> CreateComLink(TextView prog_id) {
    std::unique_ptr<Dispatch> control = Dispatch::Create(prog_id);
    return control ? std::make_unique<ComLink>(std::move(control)) : nullptr;
}

}  // namespace sorvan
