// MediaApp.exe: a small "media app" for the tests and the demo. It plays (in name only: no sound,
// and the position moves only when asked) a short list of tracks and publishes them through the
// media session class that stands in for Windows' (MediaSessionStandin.dll), as any player on
// Windows 10 publishes its media session.
//   MediaApp.exe [--app NAME]            run (NAME is the app's display name; default MediaApp)
//   MediaApp.exe [--app NAME] --ctl ...  control a running one (see kHelp)
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "tools/media-standin/MediaChannel.h"

namespace mediastandin {
namespace {

struct Track {
  std::wstring title, artist, album, albumArtist;
  int number = 0, count = 0, length = 0;
};

struct App {
  std::wstring name = L"MediaApp";
  std::vector<Track> tracks = {
      {L"First Light", L"The Standins", L"Morning", L"The Standins", 1, 3, 200},
      {L"Second Wind", L"The Standins", L"Morning", L"The Standins", 2, 3, 185},
      {L"Third Time", L"Guest Artist", L"Morning", L"The Standins", 3, 3, 240},
  };
  size_t current = 0;
  bool playing = true;
  int position = 0;
  bool shuffle = false;
  std::wstring repeat = L"none";
  bool allowShuffle = true, allowRepeat = true, allowSeek = true;
  std::wstring cover;  // a Windows path; empty: no cover
  unsigned mediaVersion = 1, playbackVersion = 1;
  unsigned long long activity = GetTickCount64();  // when it last started or began playing
  unsigned sessionCalls = 0;
};
App g_app;

const wchar_t kHelp[] =
    L"usage: MediaApp.exe [--app NAME] --ctl <command> [arguments]\n"
    L"  state                       key=value lines: the track, playing, position, shuffle, repeat,\n"
    L"                              what is allowed, the cover, the versions of both event kinds\n"
    L"  play | pause | playpause | next | previous\n"
    L"  track TITLE ARTIST ALBUM    the current track's fields\n"
    L"  cover [FILE]                the cover picture's file (none: no cover)\n"
    L"  allow shuffle|repeat|seek on|off\n"
    L"  seek SECONDS | shuffle on|off | repeat none|track|list\n"
    L"  block MS                    hang for MS milliseconds\n"
    L"  quit\n"
    L"exit code: 0 done, 1 bad request, 2 not running, 3 no answer\n";

bool OnOff(const std::wstring& text, bool& out) {
  if (text == L"on" || text == L"1") return out = true, true;
  if (text == L"off" || text == L"0") return out = false, true;
  return false;
}

void Played() {
  g_app.activity = GetTickCount64();
  ++g_app.playbackVersion;
}

void NewTrack(size_t index) {
  g_app.current = index % g_app.tracks.size();
  g_app.position = 0;
  ++g_app.mediaVersion;
  ++g_app.playbackVersion;
}

std::wstring State() {
  const Track& t = g_app.tracks[g_app.current];
  std::wstring s;
  auto line = [&s](const wchar_t* key, const std::wstring& value) { s += std::wstring(key) + L"=" + value + L"\n"; };
  line(L"app", g_app.name);
  line(L"aumid", g_app.name + L".exe");
  line(L"process", std::to_wstring(GetCurrentProcessId()));
  line(L"track.title", t.title);
  line(L"track.artist", t.artist);
  line(L"track.album", t.album);
  line(L"track.albumartist", t.albumArtist);
  line(L"track.number", std::to_wstring(t.number));
  line(L"track.count", std::to_wstring(t.count));
  line(L"track.length", std::to_wstring(t.length));
  line(L"playing", g_app.playing ? L"1" : L"0");
  line(L"position", std::to_wstring(g_app.position));
  line(L"shuffle", g_app.shuffle ? L"1" : L"0");
  line(L"repeat", g_app.repeat);
  line(L"allow.shuffle", g_app.allowShuffle ? L"1" : L"0");
  line(L"allow.repeat", g_app.allowRepeat ? L"1" : L"0");
  line(L"allow.seek", g_app.allowSeek ? L"1" : L"0");
  line(L"cover", g_app.cover);
  line(L"media.version", std::to_wstring(g_app.mediaVersion));
  line(L"playback.version", std::to_wstring(g_app.playbackVersion));
  line(L"activity", std::to_wstring(g_app.activity));
  line(L"session.calls", std::to_wstring(g_app.sessionCalls));
  return s;
}

constexpr UINT WM_BLOCK = WM_APP + 1;

struct Answer {
  DWORD status = kMediaOk;
  std::wstring text;
};

Answer Bad(const std::wstring& why) { return {kMediaBadRequest, why + L"\n"}; }

Answer Carry(HWND window, const std::vector<std::wstring>& a) {
  const std::wstring& c = a[0];
  const size_t n = a.size();
  if (c == L"state" || c == L"help") return {kMediaOk, c == L"help" ? kHelp : State()};
  // The session's calls (MediaSessionStandin.dll) carry a leading "session".
  if (c == L"session" && n >= 2) {
    ++g_app.sessionCalls;
    return Carry(window, std::vector<std::wstring>(a.begin() + 1, a.end()));
  }
  if (c == L"play" || c == L"pause" || c == L"playpause") {
    const bool play = c == L"play" || (c == L"playpause" && !g_app.playing);
    if (play != g_app.playing) {
      g_app.playing = play;
      if (play) Played(); else ++g_app.playbackVersion;
    }
    return {};
  }
  if (c == L"next") return NewTrack(g_app.current + 1), Answer{};
  if (c == L"previous") return NewTrack(g_app.current + g_app.tracks.size() - 1), Answer{};
  if (c == L"track" && n == 4) {
    Track& t = g_app.tracks[g_app.current];
    t.title = a[1], t.artist = a[2], t.album = a[3];
    ++g_app.mediaVersion;
    return {};
  }
  if (c == L"cover") {
    g_app.cover = n >= 2 ? a[1] : L"";
    ++g_app.mediaVersion;
    return {};
  }
  bool on = false;
  if (c == L"allow" && n == 3 && OnOff(a[2], on)) {
    if (a[1] == L"shuffle") g_app.allowShuffle = on;
    else if (a[1] == L"repeat") g_app.allowRepeat = on;
    else if (a[1] == L"seek") g_app.allowSeek = on;
    else return Bad(L"allow shuffle|repeat|seek on|off");
    ++g_app.playbackVersion;
    return {};
  }
  if (c == L"shuffle" && n == 2 && OnOff(a[1], on)) {
    if (!g_app.allowShuffle) return Bad(L"shuffle is not allowed");
    g_app.shuffle = on;
    ++g_app.playbackVersion;
    return {};
  }
  if (c == L"repeat" && n == 2 && (a[1] == L"none" || a[1] == L"track" || a[1] == L"list")) {
    if (!g_app.allowRepeat) return Bad(L"repeat is not allowed");
    g_app.repeat = a[1];
    ++g_app.playbackVersion;
    return {};
  }
  if (c == L"seek" && n == 2) {
    if (!g_app.allowSeek) return Bad(L"seeking is not allowed");
    const long seconds = std::wcstol(a[1].c_str(), nullptr, 10);
    const int length = g_app.tracks[g_app.current].length;
    g_app.position = seconds < 0 ? 0 : seconds > length ? length : static_cast<int>(seconds);
    ++g_app.playbackVersion;
    return {};
  }
  if (c == L"block" && n == 2) {
    PostMessageW(window, WM_BLOCK, static_cast<WPARAM>(std::wcstol(a[1].c_str(), nullptr, 10)), 0);
    return {};
  }
  if (c == L"quit") {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return {};
  }
  return Bad(L"unknown request; MediaApp.exe --ctl help lists them");
}

LRESULT CALLBACK AppProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COPYDATA: {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
      if (!data || data->dwData != kMediaRequest) return FALSE;
      std::vector<std::wstring> args;
      const auto* text = static_cast<const wchar_t*>(data->lpData);
      const size_t count = data->cbData / sizeof(wchar_t);
      size_t start = 0;
      for (size_t i = 0; i < count; ++i)
        if (text[i] == 0) args.emplace_back(text + start, i - start), start = i + 1;
      Answer answer = args.empty() ? Bad(L"no request") : Carry(window, args);
      COPYDATASTRUCT reply = {answer.status, static_cast<DWORD>(answer.text.size() * sizeof(wchar_t)),
                              answer.text.empty() ? nullptr : &answer.text[0]};
      SendMessageW(reinterpret_cast<HWND>(wp), WM_COPYDATA, reinterpret_cast<WPARAM>(window),
                   reinterpret_cast<LPARAM>(&reply));
      return TRUE;
    }
    case WM_BLOCK:
      Sleep(static_cast<DWORD>(wp));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

void Write(DWORD which, const std::wstring& text) {
  const std::string bytes = pugi::as_utf8(text);
  HANDLE out = GetStdHandle(which);
  DWORD written = 0;
  if (out && out != INVALID_HANDLE_VALUE && !bytes.empty())
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

HWND FindApp(const std::wstring& name, bool named) {
  for (HWND w : MediaAppWindows()) {
    wchar_t title[128] = {};
    GetWindowTextW(w, title, 128);
    if (!named || name == title) return w;
  }
  return nullptr;
}

int RunControl(const std::wstring& name, bool named, const std::vector<std::wstring>& args) {
  if (args.empty()) return Write(STD_ERROR_HANDLE, kHelp), kMediaBadRequest;
  HWND app = FindApp(name, named);
  if (!app) return Write(STD_ERROR_HANDLE, L"no media app is running\n"), kMediaNotRunning;
  std::wstring reply;
  const MediaStatus status = AskMediaApp(app, args, 120000, reply);
  if (status == kMediaNoAnswer) Write(STD_ERROR_HANDLE, L"the media app did not answer\n");
  Write(status == kMediaOk ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE, reply);
  return static_cast<int>(status);
}

}  // namespace
}  // namespace mediastandin

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  using namespace mediastandin;
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::wstring> args(argv + 1, argv + argc);
  LocalFree(argv);
  bool named = false;
  if (args.size() >= 2 && args[0] == L"--app") {
    g_app.name = args[1].substr(0, 64);
    named = true;
    args.erase(args.begin(), args.begin() + 2);
  }
  if (!args.empty() && args[0] == L"--ctl")
    return RunControl(g_app.name, named, std::vector<std::wstring>(args.begin() + 1, args.end()));

  WNDCLASSW wc = {};
  wc.lpfnWndProc = AppProc;
  wc.hInstance = instance;
  wc.lpszClassName = kMediaAppClass;
  RegisterClassW(&wc);
  // Hidden: the tests look at the display, not at the player.
  if (!CreateWindowExW(0, kMediaAppClass, g_app.name.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                       nullptr, instance, nullptr))
    return 1;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
