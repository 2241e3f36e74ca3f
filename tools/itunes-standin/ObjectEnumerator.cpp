/*
 * Hands the objects of a collection to an automation client one after another. The list is fixed
 * at construction, and next_ moves along it from 0 up to its size. One reference to each object is
 * held until the enumerator is destroyed, so a walk repeated after Reset still finds them alive.
 */
#include "tools/itunes-standin/ObjectEnumerator.h"

#include "tools/itunes-standin/StandinServer.h"

namespace standin {

ObjectEnumerator::ObjectEnumerator(std::vector<IDispatch*> items, size_t next)
    : items_(std::move(items)), next_(next) {
  StandinServer::Get().Objects().Add(L"enum", 1);
}

ObjectEnumerator::~ObjectEnumerator() {
  for (IDispatch* item : items_) item->Release();
  StandinServer::Get().Objects().Add(L"enum", -1);
}

HRESULT ObjectEnumerator::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IEnumVARIANT)) return E_NOINTERFACE;
  *out = static_cast<IEnumVARIANT*>(this);
  AddRef();
  return S_OK;
}

ULONG ObjectEnumerator::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG ObjectEnumerator::Release() {
  LONG n = InterlockedDecrement(&refs_);
  if (n == 0) delete this;
  return static_cast<ULONG>(n);
}

HRESULT ObjectEnumerator::Next(ULONG count, VARIANT* items, ULONG* fetched) {
  if (!items) return E_POINTER;
  ULONG n = 0;
  for (; n < count && next_ < items_.size(); ++n, ++next_) {
    VariantInit(&items[n]);
    items[n].vt = VT_DISPATCH;
    items[n].pdispVal = items_[next_];
    items_[next_]->AddRef();
  }
  if (fetched) *fetched = n;
  return n == count ? S_OK : S_FALSE;
}

HRESULT ObjectEnumerator::Skip(ULONG count) {
  size_t left = items_.size() - next_;
  // The count is compared with what is left before adding, so a huge one can't overflow: with 5
  // objects and next_ at 3, Skip(4) stops at 5 and returns S_FALSE.
  next_ += count < left ? count : left;
  return count <= left ? S_OK : S_FALSE;
}

HRESULT ObjectEnumerator::Reset() {
  next_ = 0;
  return S_OK;
}

HRESULT ObjectEnumerator::Clone(IEnumVARIANT** out) {
  if (!out) return E_POINTER;
  // The constructor takes over a reference to each object, so the copy needs its own set;
  // otherwise both destructors would release the same ones.
  for (IDispatch* item : items_) item->AddRef();
  *out = new ObjectEnumerator(items_, next_);
  return S_OK;
}

}  // namespace standin
