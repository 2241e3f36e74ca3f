#include "tools/itunes-standin/ArtworkObject.h"

#include "common/win/UniqueHandle.h"
#include "tools/itunes-standin/LoggedCall.h"

namespace standin {

ArtworkObject::ArtworkObject(int track, int index)
    : track_(track), index_(index), generation_(StandinServer::Get().Generation()) {}

std::wstring ArtworkObject::NameOf(int track, int index) {
  return L"artwork:" + std::to_wstring(track + 1) + L':' + std::to_wstring(index + 1);
}

bool ArtworkObject::Usable(const wchar_t* member) const {
  StandinServer& s = StandinServer::Get();
  return generation_ == s.Generation() &&
         !Fails(s.Model().Lib().tracks[track_].artworks[index_].failing, member);
}

HRESULT ArtworkObject::get_Format(LONG* out) {
  LoggedCall call(L"get", NameOf(track_, index_), L"Format");
  if (!out) return call.Done(E_POINTER);
  if (!Usable(L"Format")) return call.Done(E_FAIL);
  *out = StandinServer::Get().Model().Lib().tracks[track_].artworks[index_].format;
  call.Line().Result(*out);
  return S_OK;
}

HRESULT ArtworkObject::SaveArtworkToFile(BSTR path) {
  LoggedCall call(L"call", NameOf(track_, index_), L"SaveArtworkToFile");
  call.Line().Arg(Quoted(path ? OptText(FromBstr(path)) : std::nullopt));
  if (!path || !*path) return call.Done(E_INVALIDARG);
  if (!Usable(L"SaveArtworkToFile")) return call.Done(E_FAIL);
  StandinServer& s = StandinServer::Get();
  const TrackInfo& t = s.Model().Lib().tracks[track_];
  const std::wstring target = s.packaged.WriteTarget(path);
  if (target != path) call.Line().Arg(L"redirected");
  if (const std::wstring& picture = t.artworks[index_].picture; !picture.empty()) {
    if (!CopyFileW(picture.c_str(), target.c_str(), FALSE)) return call.Done(HRESULT_FROM_WIN32(GetLastError()));
    return S_OK;
  }
  // Each album has its own picture; a track without an album has one of its own.
  std::wstring seed = t.album.value_or(t.name.value_or(std::to_wstring(t.id)));
  const std::vector<uint8_t>& bytes = s.Artwork().Bytes(seed, t.artworks[index_].format);

  plk::UniqueHandle file(CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (!file ||
      !WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
    return call.Done(FAILED(hr) ? hr : E_FAIL);
  }
  return S_OK;
}

}  // namespace standin
