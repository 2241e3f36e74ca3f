#pragma once
// A track as it stands in one playlist (its play-order index is that playlist's); its fields
// belong to the library track, shared by every playlist holding it.
#include "generated/iTunesStandin.h"
#include "tools/itunes-standin/DispatchObject.h"
#include "tools/itunes-standin/Library.h"
#include "tools/itunes-standin/PlayerEvent.h"

namespace standin {

class TrackObject : public DispatchObject<IStandinTrack, &IID_IStandinTrack> {
 public:
  explicit TrackObject(Entry entry);
  static std::wstring NameOf(Entry entry);  // track:P:T

  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override { return GetText(L"Name", &TrackInfo::name, out); }
  HRESULT STDMETHODCALLTYPE get_Artist(BSTR* out) override { return GetText(L"Artist", &TrackInfo::artist, out); }
  HRESULT STDMETHODCALLTYPE get_Album(BSTR* out) override { return GetText(L"Album", &TrackInfo::album, out); }
  HRESULT STDMETHODCALLTYPE get_Composer(BSTR* out) override { return GetText(L"Composer", &TrackInfo::composer, out); }
  HRESULT STDMETHODCALLTYPE get_Grouping(BSTR* out) override { return GetText(L"Grouping", &TrackInfo::grouping, out); }
  HRESULT STDMETHODCALLTYPE put_Grouping(BSTR v) override { return PutText(L"Grouping", &TrackInfo::grouping, v); }
  HRESULT STDMETHODCALLTYPE get_Comment(BSTR* out) override { return GetText(L"Comment", &TrackInfo::comment, out); }
  HRESULT STDMETHODCALLTYPE put_Comment(BSTR v) override { return PutText(L"Comment", &TrackInfo::comment, v); }
  HRESULT STDMETHODCALLTYPE get_Rating(LONG* out) override { return GetNumber(L"Rating", &TrackInfo::rating, out); }
  HRESULT STDMETHODCALLTYPE put_Rating(LONG v) override;
  HRESULT STDMETHODCALLTYPE get_TrackCount(LONG* out) override { return GetNumber(L"TrackCount", &TrackInfo::trackCount, out); }
  HRESULT STDMETHODCALLTYPE get_TrackNumber(LONG* out) override { return GetNumber(L"TrackNumber", &TrackInfo::trackNumber, out); }
  // The track's id in the library, the same from every playlist.
  HRESULT STDMETHODCALLTYPE get_TrackDatabaseID(LONG* out) override { return GetNumber(L"TrackDatabaseID", &TrackInfo::id, out); }
  HRESULT STDMETHODCALLTYPE get_Duration(LONG* out) override { return GetNumber(L"Duration", &TrackInfo::duration, out); }
  HRESULT STDMETHODCALLTYPE get_BitRate(LONG* out) override { return GetNumber(L"BitRate", &TrackInfo::bitRate, out); }
  HRESULT STDMETHODCALLTYPE get_PlayOrderIndex(LONG* out) override;
  HRESULT STDMETHODCALLTYPE Play() override;
  HRESULT STDMETHODCALLTYPE get_Artwork(IStandinArtworkCollection** out) override;
  HRESULT STDMETHODCALLTYPE get_Genre(BSTR* out) override { return GetText(L"Genre", &TrackInfo::genre, out); }
  HRESULT STDMETHODCALLTYPE get_Year(LONG* out) override { return GetNumber(L"Year", &TrackInfo::year, out); }
  HRESULT STDMETHODCALLTYPE get_PlayedCount(LONG* out) override {
    return GetNumber(L"PlayedCount", &TrackInfo::playedCount, out);
  }
  HRESULT STDMETHODCALLTYPE get_Kind(LONG* out) override { return GetNumber(L"Kind", &TrackInfo::kind, out); }
  HRESULT STDMETHODCALLTYPE get_KindAsString(BSTR* out) override {
    return GetText(L"KindAsString", &TrackInfo::kindText, out);
  }
  HRESULT STDMETHODCALLTYPE get_Location(BSTR* out) override { return GetText(L"Location", &TrackInfo::location, out); }
  HRESULT STDMETHODCALLTYPE get_AlbumArtist(BSTR* out) override {
    return GetText(L"AlbumArtist", &TrackInfo::albumArtist, out);
  }

 private:
  // S_OK when the call may go on: the same library, the track still in it ("object deleted"
  // otherwise), and the fixture letting the member answer.
  HRESULT Check(const wchar_t* member) const;
  HRESULT GetText(const wchar_t* member, OptText TrackInfo::*field, BSTR* out);
  HRESULT PutText(const wchar_t* member, OptText TrackInfo::*field, BSTR value);
  HRESULT GetNumber(const wchar_t* member, int TrackInfo::*field, LONG* out);
  // An edit is announced as a database change, and for the playing track also as the playing
  // track's information changing.
  void Changed();

  Entry entry_;
  unsigned generation_;
  std::wstring name_;  // for the call log; kept, as a later library may not know the track
};

}  // namespace standin
