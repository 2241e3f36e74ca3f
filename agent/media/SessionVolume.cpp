#include "agent/media/SessionVolume.h"

#include <windows.h>

#include <audiopolicy.h>
#include <mmdeviceapi.h>

#include <cmath>
#include <cwctype>

#include "common/DiagnosticsLog.h"
#include "common/win/ComPtr.h"
#include "common/win/SystemError.h"
#include "common/win/UniqueHandle.h"

namespace plk {

namespace {

std::wstring Lower(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

std::wstring BaseName(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring ImageOf(DWORD pid) {
  UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return std::wstring();
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  if (!QueryFullProcessImageNameW(process.get(), 0, path, &size)) return std::wstring();
  return BaseName(std::wstring(path, size));
}

// The mixer's volume of the app whose executable the id names.
ComPtr<ISimpleAudioVolume> VolumeOf(const std::wstring& appId) {
  ComPtr<ISimpleAudioVolume> found;
  const std::wstring exe = Lower(BaseName(appId));
  if (exe.size() < 5 || exe.compare(exe.size() - 4, 4, L".exe") != 0) return found;
  ComPtr<IMMDeviceEnumerator> devices;
  ComPtr<IMMDevice> device;
  ComPtr<IAudioSessionManager2> manager;
  ComPtr<IAudioSessionEnumerator> sessions;
  int count = 0;
  HRESULT hr = S_OK;
  const wchar_t* step = L"";
  auto failed = [&hr, &step](HRESULT result, const wchar_t* what) {
    hr = result;
    step = what;
    return FAILED(result);
  };
  if (failed(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                              devices.put_void()),
             L"MMDeviceEnumerator") ||
      failed(devices->GetDefaultAudioEndpoint(eRender, eConsole, device.put()), L"GetDefaultAudioEndpoint") ||
      failed(device->Activate(__uuidof(IAudioSessionManager2), CLSCTX_ALL, nullptr, manager.put_void()),
             L"IAudioSessionManager2") ||
      failed(manager->GetSessionEnumerator(sessions.put()), L"GetSessionEnumerator") ||
      failed(sessions->GetCount(&count), L"GetCount")) {
    SystemError::HResult(hr).Log(LogLevel::Info, "media", "app-volume-not-had", step);
    return found;
  }
  for (int i = 0; i < count && !found; ++i) {
    ComPtr<IAudioSessionControl> control;
    if (FAILED(sessions->GetSession(i, control.put()))) continue;
    ComPtr<IAudioSessionControl2> control2 = control.As<IAudioSessionControl2>(__uuidof(IAudioSessionControl2));
    DWORD pid = 0;
    if (!control2 || FAILED(control2->GetProcessId(&pid)) || Lower(ImageOf(pid)) != exe) continue;
    found = control.As<ISimpleAudioVolume>(__uuidof(ISimpleAudioVolume));
  }
  return found;
}

// A change the mixer refused: the volume read back after it shows the user it did not happen.
void LogIfFailed(HRESULT hr, const char* event, const std::wstring& appId) {
  if (FAILED(hr)) SystemError::HResult(hr).Log(LogLevel::Warning, "media", event, appId);
}

std::optional<AppVolume> Read(ISimpleAudioVolume* volume) {
  float level = 0;
  BOOL muted = FALSE;
  if (FAILED(volume->GetMasterVolume(&level)) || FAILED(volume->GetMute(&muted))) return std::nullopt;
  return AppVolume{static_cast<int32_t>(std::lround(level * 100)), muted != FALSE};
}

}  // namespace

std::optional<AppVolume> ChangeAppVolume(const std::wstring& appId, int32_t points) {
  ComPtr<ISimpleAudioVolume> volume = VolumeOf(appId);
  if (!volume) return std::nullopt;
  std::optional<AppVolume> now = Read(volume.get());
  if (!now) return std::nullopt;
  if (now->muted) LogIfFailed(volume->SetMute(FALSE, nullptr), "mute-not-changed", appId);
  int64_t asked = int64_t{now->percent} + points;
  asked = asked < 0 ? 0 : asked > 100 ? 100 : asked;
  LogIfFailed(volume->SetMasterVolume(static_cast<float>(asked) / 100.0f, nullptr), "volume-not-changed", appId);
  return Read(volume.get());  // what the display shows: the volume as it is, changed or not
}

std::optional<AppVolume> ToggleAppMute(const std::wstring& appId) {
  ComPtr<ISimpleAudioVolume> volume = VolumeOf(appId);
  if (!volume) return std::nullopt;
  std::optional<AppVolume> now = Read(volume.get());
  if (!now) return std::nullopt;
  LogIfFailed(volume->SetMute(now->muted ? FALSE : TRUE, nullptr), "mute-not-changed", appId);
  return Read(volume.get());
}

}  // namespace plk
