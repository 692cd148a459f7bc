#include "platform/jvlink/dispatch_windows.h"

#include <iterator>
#include <string>
#include <vector>

namespace sorvan {
namespace {

std::wstring ToWide(TextView text) {
    const std::u16string utf16 = ToUtf16(text);
    return {utf16.begin(), utf16.end()};
}

Text FromWide(const wchar_t* text) {
    const std::wstring_view wide = text ? text : L"";
    return Text::FromUtf16(std::u16string(wide.begin(), wide.end()));
}

VARIANT OfType(int type) {
    VARIANT variant{};
    variant.vt = static_cast<VARTYPE>(type);
    return variant;
}

}  // namespace

ComText::ComText(TextView text) : text_(SysAllocString(ToWide(text).c_str())) {}

Text ComText::Value() const {
    return FromWide(text_);
}

VARIANT ComText::In() const {
    VARIANT argument = OfType(VT_BSTR);
    argument.bstrVal = text_;
    return argument;
}

VARIANT ComText::Out() {
    VARIANT argument = OfType(VT_BSTR | VT_BYREF);
    argument.pbstrVal = &text_;
    return argument;
}

VARIANT In(LONG number) {
    VARIANT argument = OfType(VT_I4);
    argument.lVal = number;
    return argument;
}

VARIANT Out(LONG& number) {
    VARIANT argument = OfType(VT_I4 | VT_BYREF);
    argument.plVal = &number;
    return argument;
}

Dispatch::Dispatch() : owns_apartment_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

Dispatch::~Dispatch() {
    if (object_) object_->Release();
    if (owns_apartment_) CoUninitialize();
}

std::unique_ptr<Dispatch> Dispatch::Create(TextView prog_id) {
    std::unique_ptr<Dispatch> dispatch(new Dispatch);
    CLSID class_id;
    if (FAILED(CLSIDFromProgID(ToWide(prog_id).c_str(), &class_id)) ||
        FAILED(CoCreateInstance(class_id, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_PPV_ARGS(&dispatch->object_)))) {
        return nullptr;
    }
    return dispatch;
}

HRESULT Dispatch::Invoke(DISPID member, WORD kind, DISPPARAMS arguments, VARTYPE wanted, VARIANT& result) {
    const HRESULT status =
        object_->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &arguments, &result, nullptr, nullptr);
    return FAILED(status) ? status : VariantChangeType(&result, &result, 0, wanted);
}

int Dispatch::Call(std::wstring_view method, std::initializer_list<VARIANT> arguments) {
    std::wstring name(method);
    LPOLESTR names[] = {name.data()};
    DISPID member = DISPID_UNKNOWN;
    HRESULT status = object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member);
    if (FAILED(status)) return status;

    std::vector<VARIANT> last_first(std::rbegin(arguments), std::rend(arguments));
    VARIANT result{};
    status = Invoke(member, DISPATCH_METHOD, {last_first.data(), nullptr, static_cast<UINT>(last_first.size()), 0},
                    VT_I4, result);
    const int code = FAILED(status) ? status : result.lVal;
    VariantClear(&result);
    return code;
}

Text Dispatch::GetText(DISPID property) {
    VARIANT result{};
    const bool is_read = SUCCEEDED(Invoke(property, DISPATCH_PROPERTYGET, {}, VT_BSTR, result));
    const Text text = is_read ? FromWide(result.bstrVal) : Text();
    VariantClear(&result);
    return text;
}

std::int64_t Dispatch::GetNumber(DISPID property) {
    VARIANT result{};
    const bool is_read = SUCCEEDED(Invoke(property, DISPATCH_PROPERTYGET, {}, VT_I8, result));
    const std::int64_t number = is_read ? result.llVal : 0;
    VariantClear(&result);
    return number;
}

void Dispatch::PutNumber(DISPID property, LONG value) {
    VARIANT argument = In(value);
    DISPID name = DISPID_PROPERTYPUT;
    DISPPARAMS arguments{&argument, &name, 1, 1};
    object_->Invoke(property, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &arguments, nullptr, nullptr,
                    nullptr);
}

}  // namespace sorvan
