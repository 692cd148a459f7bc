// A COM object that answers like JV-Link. It refuses arguments of the wrong type, number or order.

#include <windows.h>

#include <oleauto.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr VARTYPE kOutText = VT_BSTR | VT_BYREF;
constexpr VARTYPE kOutNumber = VT_I4 | VT_BYREF;
constexpr DISPID kFirstMethod = 100;

using Arguments = std::vector<VARIANT>;

struct Method {
    std::wstring Name;
    std::vector<VARTYPE> Types;
    std::function<LONG(const Arguments&)> Run;
};

bool Is(const VARIANT& argument, const std::wstring& text) {
    return text == argument.bstrVal;
}

void Set(const VARIANT& argument, const std::wstring& text) {
    SysReAllocStringLen(argument.pbstrVal, text.data(), static_cast<UINT>(text.size()));
}

// The objects are static, so they count no references.
template <class Interface>
class StaticObject : public Interface {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** object) override {
        *object = id == IID_IUnknown || id == __uuidof(Interface) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
};

class Control : public StaticObject<IDispatch> {
public:
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* id) override {
        *id = kFirstMethod;
        for (const Method& method : methods_) {
            if (method.Name == names[0]) return S_OK;
            ++*id;
        }
        return DISP_E_UNKNOWNNAME;
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* given, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        if (kind == DISPATCH_PROPERTYGET) return Get(id, *result);
        if (kind == DISPATCH_PROPERTYPUT) {
            if (id != 21 || given->cNamedArgs != 1 || given->rgvarg[0].vt != VT_I4) return DISP_E_TYPEMISMATCH;
            parent_window_ = given->rgvarg[0].lVal;
            return S_OK;
        }
        const Method& method = methods_.at(static_cast<std::size_t>(id - kFirstMethod));
        if (given->cArgs != method.Types.size()) return DISP_E_BADPARAMCOUNT;
        Arguments arguments;
        for (const VARTYPE type : method.Types) {
            arguments.push_back(given->rgvarg[given->cArgs - 1 - arguments.size()]);
            if (arguments.back().vt != type) return DISP_E_TYPEMISMATCH;
        }
        result->lVal = method.Run(arguments);
        result->vt = method.Name == L"JVSkip" ? VT_EMPTY : VT_I4;
        return S_OK;
    }

private:
    static HRESULT Get(DISPID id, VARIANT& result) {
        if (id < 16 || id > 18) return DISP_E_MEMBERNOTFOUND;
        result.vt = id == 16 ? VT_BSTR : VT_I4;
        if (id == 16) {
            result.bstrVal = SysAllocString(L"0490");
        } else {
            result.lVal = id == 17 ? 5000 : 2048;
        }
        return S_OK;
    }

    LONG Open(const Arguments& a) {
        if (!Is(a[0], L"RACE") || !Is(a[1], L"20240101000000") || a[2].lVal != 4) return -111;
        *a[3].plVal = 7;
        *a[4].plVal = 3;
        Set(a[5], L"20240108120000");
        return 0;
    }

    LONG Read(const Arguments& a) {
        if (*a[1].plVal != 84000) return -100;
        *a[1].plVal = 0;
        Set(a[2], L"RA01.jvd");
        switch (reads_++) {
            case 0: Set(a[0], L"RA表ｱ～－①髙\\　 \r\nleft over"); return 19;
            case 1: Set(a[0], L"O6" + std::wstring(83281, L'9') + L"\r\n"); return 83285;
            case 2: return -1;
            case 3: return -402;
            default: return 0;
        }
    }

    LONG parent_window_ = 0;
    int reads_ = 0;
    // JVSetUIProperties is left out, for a call that fails.
    const std::vector<Method> methods_ = {
        {L"JVInit", {VT_BSTR}, [](const Arguments& a) { return Is(a[0], L"試験/Ver1") ? 0 : -101; }},
        {L"JVOpen",
         {VT_BSTR, VT_BSTR, VT_I4, kOutNumber, kOutNumber, kOutText},
         [this](const Arguments& a) { return Open(a); }},
        {L"JVRTOpen",
         {VT_BSTR, VT_BSTR},
         [](const Arguments& a) { return Is(a[0], L"0B12") && Is(a[1], L"20240106") ? 0 : -504; }},
        {L"JVStatus", {}, [this](const Arguments&) { return parent_window_; }},
        {L"JVRead", {kOutText, kOutNumber, kOutText}, [this](const Arguments& a) { return Read(a); }},
        {L"JVSkip", {}, [this](const Arguments&) { return reads_++; }},
        {L"JVFiledelete", {VT_BSTR}, [](const Arguments& a) { return Is(a[0], L"RA01.jvd") ? 0 : -503; }},
        {L"JVClose", {}, [this](const Arguments&) { return reads_ = 0; }},
    };
};

class Factory : public StaticObject<IClassFactory> {
public:
    STDMETHODIMP CreateInstance(IUnknown*, REFIID id, void** object) override {
        return control_.QueryInterface(id, object);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    Control control_;
};

}  // namespace

STDAPI DllGetClassObject(REFCLSID, REFIID id, void** object) {
    static Factory factory;
    return factory.QueryInterface(id, object);
}
