// Calls a COM object by the names of its methods and the ids of its properties.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/text.h"

namespace sorvan {

// Owns a BSTR. Converts with code page 932, whatever the system's locale.
class ComText {
public:
    explicit ComText(TextView text = {});
    ~ComText() { SysFreeString(text_); }
    ComText(const ComText&) = delete;
    ComText& operator=(const ComText&) = delete;

    // Up to the first zero character.
    Text Value() const;

    VARIANT In() const;
    VARIANT Out();

private:
    BSTR text_;
};

VARIANT In(LONG number);
VARIANT Out(LONG& number);

class Dispatch {
public:
    // Null when the ProgID isn't registered or the object can't be made.
    static std::unique_ptr<Dispatch> Create(TextView prog_id);
    ~Dispatch();
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

    // The method's result. When the call itself fails, its HRESULT, which is a negative number too.
    int Call(std::wstring_view method, std::initializer_list<VARIANT> arguments = {});

    // Empty or 0 when the property can't be read.
    Text GetText(DISPID property);
    std::int64_t GetNumber(DISPID property);
    void PutNumber(DISPID property, LONG value);

private:
    Dispatch();
    // The caller clears `result`.
    HRESULT Invoke(DISPID member, WORD kind, DISPPARAMS arguments, VARTYPE wanted, VARIANT& result);

    bool owns_apartment_;
    IDispatch* object_ = nullptr;
};

}  // namespace sorvan
