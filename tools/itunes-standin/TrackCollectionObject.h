#pragma once
// A playlist's tracks: by position (Item), by play order (ItemByPlayOrder) and by name, from 1.
#include "generated/iTunesStandin.h"
#include "tools/itunes-standin/DispatchObject.h"

namespace standin {

class TrackCollectionObject : public DispatchObject<IStandinTrackCollection, &IID_IStandinTrackCollection> {
 public:
  explicit TrackCollectionObject(int playlist);
  static std::wstring NameOf(int playlist);  // tracks:P

  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override;
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IStandinTrack** out) override;
  HRESULT STDMETHODCALLTYPE get_ItemByPlayOrder(LONG index, IStandinTrack** out) override;
  HRESULT STDMETHODCALLTYPE get_ItemByName(BSTR name, IStandinTrack** out) override;

 private:
  int playlist_;
  unsigned generation_;
};

}  // namespace standin
