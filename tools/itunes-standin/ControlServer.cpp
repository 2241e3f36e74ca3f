#include "tools/itunes-standin/ControlServer.h"

#include <cwchar>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "tools/itunes-standin/ControlProtocol.h"
#include "tools/itunes-standin/DemoLibrary.h"
#include "tools/itunes-standin/EventConnectionPoint.h"
#include "tools/itunes-standin/LibraryXml.h"
#include "tools/itunes-standin/StandinServer.h"
#include "tools/itunes-standin/StateReport.h"
#include "tools/itunes-standin/WinePath.h"

namespace standin {

namespace {

struct Answer {
  DWORD status = kControlOk;
  std::wstring text;
  UINT after = 0;  // a message the player posts itself once the answer is out
  WPARAM afterParam = 0;
};

Answer Bad(const std::wstring& why) { return Answer{kControlBadRequest, why + L'\n', 0, 0}; }

bool Number(const std::wstring& text, long& out) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  out = std::wcstol(text.c_str(), &end, 10);
  return *end == 0;
}

bool OnOff(const std::wstring& text, bool& out) {
  if (text == L"on" || text == L"1") return out = true, true;
  if (text == L"off" || text == L"0") return out = false, true;
  return false;
}

std::wstring WindowText(HWND w) {
  int n = GetWindowTextLengthW(w);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(w, &text[0], n + 1)));
  return text;
}

BOOL CALLBACK AnswerQuitAnyway(HWND window, LPARAM) {
  wchar_t cls[16] = {};
  GetClassNameW(window, cls, 16);
  if (lstrcmpW(cls, L"#32770") == 0) PostMessageW(window, WM_COMMAND, IDYES, 0);
  return TRUE;
}

// The user edits a track in the player: a database change, and for the playing track also the
// playing track's information changing.
bool EditTrack(PlayerModel& m, int index, const std::wstring& field, const std::wstring& text) {
  TrackInfo& t = m.TrackAt(index);
  long number = 0;
  if (field == L"name") t.name = text;
  else if (field == L"artist") t.artist = text;
  else if (field == L"album") t.album = text;
  else if (field == L"comment") t.comment = text;
  else if (field == L"grouping") t.grouping = text;
  else if (field == L"genre") t.genre = text;
  else if (field == L"rating" && Number(text, number)) t.rating = static_cast<int>(number < 0 ? 0 : number > 100 ? 100 : number);
  else if (field == L"year" && Number(text, number)) t.year = static_cast<int>(number);
  else return false;
  StandinServer& s = StandinServer::Get();
  PlayerEvent edited{kDatabaseChanged, {}, 0};
  edited.changed.push_back(t.id);
  Events events{edited};
  if (m.State() == PlayState::Playing && m.Current().Valid() && m.TrackOf(m.Current()).id == t.id)
    events.push_back({kPlayingTrackChanged, m.Current(), 0});
  s.Fire(events);
  return true;
}

Answer Execute(const std::vector<std::wstring>& args) {
  StandinServer& s = StandinServer::Get();
  PlayerModel& m = s.Model();
  const std::wstring& cmd = args[0];
  const size_t n = args.size();
  long value = 0;
  bool flag = false;

  if (cmd == L"state" && n == 1) {
    WindowFacts w;
    w.title = WindowText(s.window);
    w.search = WindowText(s.searchBox);
    w.visible = IsWindowVisible(s.window) != FALSE;
    w.minimized = IsIconic(s.window) != FALSE;
    w.foreground = GetForegroundWindow() == s.window;
    w.searchFocus = GetFocus() != nullptr && GetFocus() == s.searchBox;
    std::wstring text = StateReport(m, w, s.SinkCount());
    std::wstring kinds;
    text += L"held=" + std::to_wstring(s.HeldByClients(&kinds)) + L'\n';
    text += L"held.kinds=" + kinds + L'\n';
    text += L"refuse-events=" + (s.refuseEvents.empty() ? std::wstring(L"off") : s.refuseEvents) + L'\n';
    text += std::wstring(L"calls=") + (s.CallsDisabled() || s.Rejecting() ? L"refused" : L"handled") + L'\n';
    text += std::wstring(L"quit=") + (s.quitPhase == QuitPhase::Waiting ? L"waiting"
                                      : s.quitPhase == QuitPhase::Warning ? L"warning" : L"none") + L'\n';
    if (s.quitHeld >= 0) text += L"quit.held=" + std::to_wstring(s.quitHeld) + L'\n';
    if (!s.libraryProblem.empty()) text += L"library.problem=" + s.libraryProblem + L'\n';
    text += std::wstring(L"packaged=") + (s.packaged.On() ? L"1" : L"0") + L'\n';
    text += L"packaged.root=" + PackagedFiles::PrivateRoot() + L'\n';
    return Answer{kControlOk, text, 0, 0};
  }
  if (cmd == L"log" && n == 1) return Answer{kControlOk, s.Log().Text(), 0, 0};
  if (cmd == L"log" && n == 2 && args[1] == L"times") return Answer{kControlOk, s.Log().TimedText(), 0, 0};
  if (cmd == L"log" && n == 2 && args[1] == L"clear") {
    s.Log().Clear();
    return {};
  }
  if (cmd == L"order" && n <= 2) {
    int p = n == 2 ? m.FindPlaylist(args[1]) : m.CurrentPlaylist();
    if (p < 0) return Bad(L"no such playlist");
    return Answer{kControlOk, OrderReport(m, p), 0, 0};
  }
  if (cmd == L"next" && n == 2 && Number(args[1], value) && value >= 1 && value <= 10000) {
    // Many track changes in a row, each with its events, as fast as the clients take them.
    for (long i = 0; i < value; ++i) s.Fire(m.NextTrack());
    return {};
  }
  if (n == 1) {
    Events (PlayerModel::*action)() = nullptr;
    if (cmd == L"play") action = &PlayerModel::Play;
    if (cmd == L"pause") action = &PlayerModel::Pause;
    if (cmd == L"playpause") action = &PlayerModel::PlayPause;
    if (cmd == L"stop") action = &PlayerModel::Stop;
    if (cmd == L"next") action = &PlayerModel::NextTrack;
    if (cmd == L"prev") action = &PlayerModel::PreviousTrack;
    if (cmd == L"backtrack") action = &PlayerModel::BackTrack;
    if (action) {
      s.Fire((m.*action)());
      return {};
    }
  }
  if ((cmd == L"fastforward" || cmd == L"rewind" || cmd == L"resume") && n == 1) {
    if (cmd == L"fastforward") m.FastForward();
    if (cmd == L"rewind") m.Rewind();
    if (cmd == L"resume") m.Resume();
    return {};
  }
  if (cmd == L"volume" && n == 2 && Number(args[1], value)) {
    s.Fire(m.SetVolume(value));
    return {};
  }
  if (cmd == L"mute" && n == 2 && OnOff(args[1], flag)) {
    m.SetMute(flag);
    return {};
  }
  if (cmd == L"shuffle" && n == 2 && OnOff(args[1], flag)) {
    if (m.CurrentPlaylist() < 0) return Bad(L"no current playlist");
    m.SetShuffle(m.CurrentPlaylist(), flag);
    return {};
  }
  if (cmd == L"repeat" && n == 2) {
    int mode = args[1] == L"off" || args[1] == L"0" ? 0
               : args[1] == L"one" || args[1] == L"1" ? 1
               : args[1] == L"all" || args[1] == L"2" ? 2 : -1;
    if (mode < 0) return Bad(L"usage: repeat off|one|all");
    if (m.CurrentPlaylist() < 0) return Bad(L"no current playlist");
    m.SetRepeat(m.CurrentPlaylist(), mode);
    return {};
  }
  if (cmd == L"seek" && n == 2 && Number(args[1], value)) {
    m.SetPosition(value);
    return {};
  }
  if (cmd == L"select" && (n == 2 || n == 3)) {
    int p = m.FindPlaylist(args[1]);
    if (p < 0) return Bad(L"no such playlist");
    long index = 1;
    if (n == 3 && !Number(args[2], index)) return Bad(L"usage: select PLAYLIST [INDEX]");
    Entry e = m.ItemByPlayOrder(p, index);
    if (!e.Valid()) return Bad(L"no track at that play-order index");
    s.Fire(m.Select(e));
    return {};
  }
  if (cmd == L"search") {
    std::wstring text;
    for (size_t i = 1; i < n; ++i) text += (i > 1 ? L" " : L"") + args[i];
    SetWindowTextW(s.searchBox, text.c_str());
    return {};
  }
  if (cmd == L"focus" && n == 2 && (args[1] == L"search" || args[1] == L"window")) {
    SetFocus(args[1] == L"search" ? s.searchBox : s.window);
    return {};
  }
  if (cmd == L"load" && n <= 2) {
    Library lib;
    std::string error;
    bool ok = n == 2 ? LoadLibraryFile(WindowsPathOf(args[1]), lib, error) : ParseLibraryXml(DemoLibraryXml(), lib, error);
    if (!ok) return Bad(pugi::as_wide(error));
    s.Load(std::move(lib));
    s.libraryProblem.clear();
    return {};
  }
  if (cmd == L"quit" && n == 1) {
    // Asked again while the player warns that scripts still hold objects: quit anyway.
    if (s.quitPhase == QuitPhase::Warning) {
      EnumThreadWindows(GetCurrentThreadId(), AnswerQuitAnyway, 0);
      return {};
    }
    return Answer{kControlOk, L"", WM_STANDIN_QUIT, 1};
  }
  if (cmd == L"modal" && n == 2 && Number(args[1], value) && value >= 0)
    return Answer{kControlOk, L"", WM_STANDIN_MODAL, static_cast<WPARAM>(value)};
  if (cmd == L"delete" && n == 2 && Number(args[1], value)) {
    if (value < 1 || value > static_cast<long>(m.Lib().tracks.size()) || m.Lib().tracks[value - 1].deleted)
      return Bad(L"no such track");
    Events events = m.Delete(static_cast<int>(value) - 1);
    PlayerEvent removed{kDatabaseChanged, {}, 0};
    removed.deleted.push_back(static_cast<int>(value));
    events.push_back(removed);
    s.Fire(events);
    return {};
  }
  if (cmd == L"edit" && n == 4 && Number(args[1], value)) {
    if (value < 1 || value > static_cast<long>(m.Lib().tracks.size()) || m.Lib().tracks[value - 1].deleted)
      return Bad(L"no such track");
    if (!EditTrack(m, static_cast<int>(value) - 1, args[2], args[3])) return Bad(L"usage: edit ID FIELD VALUE");
    return {};
  }
  if (cmd == L"packaged" && n == 2 && OnOff(args[1], flag)) {
    s.packaged.SetOn(flag);
    return Answer{kControlOk, L"", 0, 0};
  }
  if (cmd == L"crash" && n == 1) return Answer{kControlOk, L"", WM_STANDIN_CRASH, 0};
  if ((cmd == L"reject" || cmd == L"retrylater") && n == 2 && Number(args[1], value) && value >= 0) {
    s.rejectUntil = value ? GetTickCount() + static_cast<DWORD>(value) : 0;
    if (s.rejectUntil == 0 && value) s.rejectUntil = 1;
    s.retryLater = cmd == L"retrylater";
    return {};
  }
  if (cmd == L"refuse-events" && n == 2 && (args[1] == L"find" || args[1] == L"advise" || args[1] == L"off")) {
    s.refuseEvents = args[1] == L"off" ? L"" : args[1];
    return {};
  }
  if (cmd == L"block" && n == 2 && Number(args[1], value) && value >= 0)
    return Answer{kControlOk, L"", WM_STANDIN_BLOCK, static_cast<WPARAM>(value)};
  return Bad(L"unknown command or bad arguments: " + cmd);
}

}  // namespace

LRESULT HandleControlRequest(HWND window, HWND requester, const COPYDATASTRUCT* data) {
  if (!data || data->dwData != kControlRequest || !IsWindow(requester)) return FALSE;
  std::vector<std::wstring> args;
  const wchar_t* p = static_cast<const wchar_t*>(data->lpData);
  const wchar_t* end = p + data->cbData / sizeof(wchar_t);
  while (p < end) {
    const wchar_t* z = p;
    while (z < end && *z) ++z;
    args.emplace_back(p, z);
    p = z + 1;
  }
  Answer answer = args.empty() ? Bad(L"no command") : Execute(args);

  COPYDATASTRUCT reply = {};
  reply.dwData = answer.status;
  reply.cbData = static_cast<DWORD>(answer.text.size() * sizeof(wchar_t));
  reply.lpData = answer.text.empty() ? nullptr : &answer.text[0];
  SendMessageW(requester, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&reply));
  if (answer.after) PostMessageW(window, answer.after, answer.afterParam, 0);
  return TRUE;
}

}  // namespace standin
