#pragma once
// Owns a BSTR and frees it once.
#include <oleauto.h>

#include <string>

#include "common/win/HandleOwner.h"

namespace plk {

struct BstrTraits : NullMeansNone<BSTR> {
  static void Close(BSTR b) { SysFreeString(b); }
};

// release() hands the string to someone who will free it (a VARIANT).
class Bstr : public HandleOwner<BstrTraits> {
 public:
  Bstr() = default;
  explicit Bstr(const std::wstring& text)
      : HandleOwner(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  // Takes over a string someone handed us to free (an out parameter, an EXCEPINFO field).
  static Bstr Adopt(BSTR b) {
    Bstr owned;
    owned.reset(b);
    return owned;
  }
};

}  // namespace plk
