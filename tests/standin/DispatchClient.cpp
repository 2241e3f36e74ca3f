/*
 * Calls a member in two steps, first turning its name into a DISPID and then invoking that, and
 * stops at the first step if the name is unknown.
 */
#include "tests/standin/DispatchClient.h"

#include <vector>

namespace standin_test {

CallResult Invoke(IDispatch* object, const wchar_t* name, WORD flags, std::initializer_list<const Var*> args) {
  CallResult r;
  DISPID id = 0;
  LPOLESTR n = const_cast<LPOLESTR>(name);
  r.hr = object->GetIDsOfNames(IID_NULL, &n, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(r.hr)) return r;
  std::vector<VARIANT> reversed;
  // DISPPARAMS takes arguments last first, so call order (a, b) is stored as b, a.
  for (auto it = std::rbegin(args); it != std::rend(args); ++it) reversed.push_back((*it)->v);
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr,
                       static_cast<UINT>(reversed.size()), 0};
  // A property put must mark its new value with this named argument.
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  EXCEPINFO excep = {};
  r.hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                        (flags & DISPATCH_PROPERTYPUT) ? nullptr : &r.value.v, &excep, nullptr);
  if (r.hr == DISP_E_EXCEPTION) {
    r.scode = excep.scode;
    // The caller owns these strings; SysFreeString accepts null.
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
  }
  return r;
}

}  // namespace standin_test
