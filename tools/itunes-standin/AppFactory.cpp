/*
 * Passes each creation request to the existing application object's QueryInterface, which decides
 * whether the requested interface is available.
 */
#include "tools/itunes-standin/AppFactory.h"

#include "tools/itunes-standin/AppObject.h"

namespace standin {

HRESULT AppFactory::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IClassFactory)) return E_NOINTERFACE;
  *out = static_cast<IClassFactory*>(this);
  // No AddRef is needed, as this class's reference counts are constants.
  return S_OK;
}

HRESULT AppFactory::CreateInstance(IUnknown* outer, REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  return app_->QueryInterface(riid, out);
}

}  // namespace standin
