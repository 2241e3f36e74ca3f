// The player bridge against the stand-in player: connecting, the track snapshot, the exported
// art file, iTunes' window title, events (also those that arrive during our own calls), and
// letting go of iTunes, by disconnecting and inside the about-to-quit event.
#include <windows.h>
#include <tlhelp32.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "agent/commands/DispatchCommand.h"
#include "agent/commands/VolumeBar.h"
#include "agent/osd/OsdWindow.h"
#include "agent/player/CITunesCOM.h"
#include "agent/shell/BridgeDisplayOnOsd.h"
#include "common/ControlMessages.h"
#include "common/DiagnosticsLog.h"
#include "common/win/GdiplusSession.h"
#include "common/win/UniqueHandle.h"
#include "tests/standin/StandinHarness.h"

namespace plk {
namespace {

using standin_test::Ctl;
using standin_test::PlayerWindow;
using standin_test::PumpUntil;

const char kLibrary[] = R"(<library seed="2">
  <track Name="Cry" Artist="Ann" Album="Best" Composer="Bo" Grouping="*g1 *g2" Comment="nice *calm *loud"
         Rating="60" TrackNumber="7" TrackCount="12" Duration="185" BitRate="192"><artwork Format="2"/></track>
  <track Name="Dawn" Artist="Cy" Album="Early" Comment="" Rating="10" Duration="59" failing="BitRate"><artwork Format="0"/></track>
  <track Name="Two Covers" Artist="Di" Album="Pair"><artwork Format="3"/><artwork Format="1"/></track>
  <track Name="Broken Cover" Artist="Ed" Album="Gone"><artwork Format="1" failing="SaveArtworkToFile"/></track>
  <player state="playing" playlist="Library" track="1" volume="50"/>
</library>
)";

const char kNothingPlaying[] = R"(<library><track Name="Idle"/><player state="stopped"/></library>)";

std::map<std::string, std::string> PlayerState() {
  std::map<std::string, std::string> state;
  std::istringstream lines(Ctl({L"state"}).out);
  for (std::string line; std::getline(lines, line);) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) state[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return state;
}

// Whether any player process runs, the window's or one still starting or ending: a player
// started while another is on its way out gives way to it and ends at once.
bool AnyPlayerProcess() {
  const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
    if (_wcsicmp(entry.szExeFile, L"iTunes.exe") == 0) return true;
  return false;
}

// Pumps (the player tells us when it quits) until no player process is left.
bool AllPlayersEnded() { return PumpUntil([] { return !AnyPlayerProcess(); }, 15000); }

bool QuitPlayer() { return Ctl({L"quit"}).status == 0 && AllPlayersEnded(); }

std::wstring TempFile(const wchar_t* name) { return standin_test::TempPath(name); }

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring TitleOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// Stands in for the window of the bridge's thread, which the bridge tells when iTunes is about to quit.
class AgentWindow {
 public:
  AgentWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kAgentWindowName;
    RegisterClassW(&wc);
    // Hidden and top-level, as the agent's own.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kAgentWindowName, kAgentWindowName, WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, wc.hInstance, nullptr);
  }
  ~AgentWindow() { DestroyWindow(window_); }
  HWND window() const { return window_; }
  static int quittingMessages;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ITUNESQUITTING) ++quittingMessages;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  HWND window_;
};
int AgentWindow::quittingMessages = 0;

class Bridge : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitialize(nullptr);
    ASSERT_EQ(0u, standin_test::RunProcess(L"\"" + standin_test::StandinExe() + L"\" /regserver", 30000));
    library_ = standin_test::WriteTempFile(L"bridge-library.xml", kLibrary);
    idleLibrary_ = standin_test::WriteTempFile(L"bridge-idle.xml", kNothingPlaying);
    agent_ = new AgentWindow();
    OpenDiagnosticsLog(standin_test::TempPath(L"bridge-tests.log"));
  }
  static void TearDownTestSuite() {
    delete agent_;
    if (PlayerWindow()) QuitPlayer();
    CoUninitialize();
  }
  void SetUp() override {
    EnsurePlayer();
    ASSERT_EQ(0u, Ctl({L"load", library_}).status);
    SetWindowTextW(PlayerWindow(), L"iTunes");
    DeleteFileW(TempFile(L"plk_art.png").c_str());
    DeleteFileW(TempFile(L"plk_art.jpg").c_str());
    DeleteFileW(TempFile(L"plk_art.bmp").c_str());
    DeleteFileW(TempFile(L"plk_art.tmp").c_str());
    AgentWindow::quittingMessages = 0;
    SetDefaultSettings(settings_);
  }

  static void EnsurePlayer() {
    if (PlayerWindow()) return;
    ASSERT_TRUE(AllPlayersEnded());
    standin_test::ComPtr<IDispatch> app;  // COM starts the player
    ASSERT_HRESULT_SUCCEEDED(standin_test::Connect(app));
    ASSERT_TRUE(PumpUntil([] { return PlayerWindow() != nullptr; }, 10000));
  }

  // A bridge with the test's settings, connected to the running player.
  std::unique_ptr<CITunesCOM> Connected() {
    auto bridge = std::make_unique<CITunesCOM>();
    bridge->ReportTo(agent_->window());
    bridge->UseSettings(settings_);
    bridge->Connect(false);
    return bridge;
  }

  static std::wstring library_, idleLibrary_;
  static AgentWindow* agent_;
  Settings settings_{};
};
std::wstring Bridge::library_, Bridge::idleLibrary_;
AgentWindow* Bridge::agent_ = nullptr;

TEST_F(Bridge, ConnectReadsTheTrackRenamesITunesAndExportsTheArt) {
  // A display template that names every field: all are read.
  wcscpy(settings_.OSDFormat, L"%composer% %track_length% %bit_rate% %total_tracks% %tracknumber%");
  auto bridge = Connected();
  ASSERT_TRUE(bridge->IsConnected());
  EXPECT_EQ(bridge->ITunesWindow(), PlayerWindow());
  EXPECT_EQ(bridge->SearchBox(), FindWindowExW(PlayerWindow(), nullptr, L"Edit", nullptr));
  EXPECT_NE(bridge->SearchBox(), nullptr);

  const TrackSnapshot& s = bridge->Snapshot();
  EXPECT_EQ(s.name, L"Cry");
  EXPECT_EQ(s.artist, L"Ann");
  EXPECT_EQ(s.album, L"Best");
  EXPECT_EQ(s.composer, L"Bo");
  EXPECT_EQ(s.rating, 60);
  EXPECT_EQ(s.ratingText, L"* * *");
  EXPECT_EQ(s.duration, 185);
  EXPECT_EQ(s.bitRate, 192);
  EXPECT_EQ(s.trackCount, 12);
  EXPECT_EQ(s.trackNumber, 7);
  EXPECT_EQ(s.tagText, L"calm loud");
  EXPECT_EQ(bridge->Tags(), (std::vector<std::wstring>{L"calm", L"loud"}));

  EXPECT_EQ(TitleOf(PlayerWindow()), L"Cry - Ann");
  EXPECT_EQ(bridge->ArtPath(), TempFile(L"plk_art.png"));
  EXPECT_TRUE(FileExists(bridge->ArtPath()));
  EXPECT_EQ(PlayerState()["sinks"], "1");

  std::wstring text = L"%track% (%track_length%, %bit_rate%) %tags%";
  bridge->ExpandTemplate(text);
  EXPECT_EQ(text, L"Cry (3:5, 192 kbps) calm loud");
}

TEST_F(Bridge, MissingValuesAndTheTagField) {
  ASSERT_EQ(0u, Ctl({L"select", L"Library", L"2"}).status);  // no composer, bit rate unreadable
  for (bool showMissing : {false, true}) {
    settings_.OSDShowMissingTags = showMissing;
    auto bridge = Connected();
    EXPECT_EQ(bridge->Snapshot().composer, showMissing ? L"(None)" : L"") << showMissing;
    EXPECT_EQ(bridge->Snapshot().bitRate, 0);
    EXPECT_EQ(bridge->Snapshot().tagText, L"");  // an empty comment is never "(None)"
    EXPECT_EQ(bridge->Snapshot().ratingText, L"\u00BD");
    EXPECT_EQ(bridge->ArtPath(), TempFile(L"plk_art.tmp"));  // artwork format 0
  }
  ASSERT_EQ(0u, Ctl({L"select", L"Library", L"1"}).status);
  settings_.TagField = 1;
  auto bridge = Connected();
  EXPECT_EQ(bridge->Tags(), (std::vector<std::wstring>{L"g1", L"g2"}));
  EXPECT_EQ(bridge->Snapshot().tagText, L"g1 g2");
}

TEST_F(Bridge, TheArtFileFollowsTheTrack) {
  auto bridge = Connected();
  ASSERT_EQ(bridge->ArtPath(), TempFile(L"plk_art.png"));

  ASSERT_EQ(0u, Ctl({L"next"}).status);
  ASSERT_TRUE(PumpUntil([&] { return bridge->Snapshot().name == L"Dawn"; }, 5000));
  EXPECT_FALSE(FileExists(TempFile(L"plk_art.png")));  // the last track's file went
  EXPECT_EQ(bridge->ArtPath(), TempFile(L"plk_art.tmp"));
  EXPECT_TRUE(FileExists(bridge->ArtPath()));
  EXPECT_EQ(TitleOf(PlayerWindow()), L"Dawn - Cy");

  // Of several artworks the last is shown, and only its file is written.
  ASSERT_EQ(0u, Ctl({L"next"}).status);
  ASSERT_TRUE(PumpUntil([&] { return bridge->Snapshot().name == L"Two Covers"; }, 5000));
  EXPECT_EQ(bridge->ArtPath(), TempFile(L"plk_art.jpg"));
  EXPECT_FALSE(FileExists(TempFile(L"plk_art.bmp")));
  EXPECT_FALSE(FileExists(TempFile(L"plk_art.tmp")));

  // An artwork iTunes cannot save leaves no path, and the old file is gone all the same.
  ASSERT_EQ(0u, Ctl({L"next"}).status);
  ASSERT_TRUE(PumpUntil([&] { return bridge->Snapshot().name == L"Broken Cover"; }, 5000));
  EXPECT_EQ(bridge->ArtPath(), L"");
  EXPECT_FALSE(FileExists(TempFile(L"plk_art.jpg")));

  // Stopping changes nothing; back to a track with art, then the bridge goes and takes the file.
  ASSERT_EQ(0u, Ctl({L"prev"}).status);
  ASSERT_TRUE(PumpUntil([&] { return bridge->Snapshot().name == L"Two Covers"; }, 5000));
  ASSERT_EQ(0u, Ctl({L"stop"}).status);
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(bridge->ArtPath(), TempFile(L"plk_art.jpg"));
  EXPECT_TRUE(FileExists(bridge->ArtPath()));
  EXPECT_EQ(TitleOf(PlayerWindow()), L"Two Covers - Di");
  bridge.reset();
  EXPECT_FALSE(FileExists(TempFile(L"plk_art.jpg")));
}

// A track change asks iTunes only for what is shown: the fields of the templates in effect with
// the rating and tag field, from the track the event names (not asking for the current track),
// and the one artwork that is written, under the last art's name, its format asked for once it is
// shown (and its file renamed after it). A reload to templates with other fields reads those at
// once.
TEST_F(Bridge, ATrackChangeReadsOnlyWhatIsShown) {
  ASSERT_EQ(0u, Ctl({L"load", standin_test::WriteTempFile(L"bridge-covers.xml", R"(<library>
      <track Name="A" Artist="Ann" Album="X" Composer="Bo"><artwork Format="1"/></track>
      <track Name="B" Artist="Cy" Album="Y" Composer="Di"><artwork Format="3"/><artwork Format="2"/><artwork Format="1" failing="SaveArtworkToFile"/></track>
      <player state="playing" playlist="Library" track="1"/></library>)")}).status);
  auto bridge = Connected();
  ASSERT_EQ(0u, Ctl({L"log", L"clear"}).status);
  ASSERT_EQ(0u, Ctl({L"next"}).status);
  ASSERT_TRUE(PumpUntil([&] { return bridge->ArtPath() == TempFile(L"plk_art.png"); }, 5000));
  std::istringstream log(Ctl({L"log"}).out);
  std::vector<std::string> calls;
  for (std::string line; std::getline(log, line);)
    if (line.rfind("get ", 0) == 0 || line.rfind("call ", 0) == 0 || line.rfind("put ", 0) == 0)
      calls.push_back(line.substr(0, line.find_first_of(" =", line.find('.'))));
  EXPECT_EQ(calls, (std::vector<std::string>{"get track:1:2.Artist", "get track:1:2.Name",
                                             "get track:1:2.Album", "get track:1:2.Comment", "get track:1:2.Rating",
                                             "get track:1:2.Artwork", "get artworks:2.Count", "get artworks:2.Item",
                                             "call artwork:2:3.SaveArtworkToFile", "get artworks:2.Item",
                                             "call artwork:2:2.SaveArtworkToFile", "get artwork:2:2.Format"}));
  EXPECT_FALSE(FileExists(TempFile(L"plk_art.bmp")));
  EXPECT_FALSE(FileExists(TempFile(L"plk_art.jpg")));

  wcscpy(settings_.iTunesTitle, L"%track% by %composer%");
  bridge->UseSettings(settings_);
  bridge->SetiTunesTitle(false);  // as a reload does
  EXPECT_EQ(TitleOf(PlayerWindow()), L"B by Di");
}

// A track's own text can hold placeholders, which later passes expand: the fields they name are
// read too, also those brought in by a field read for that reason.
TEST_F(Bridge, PlaceholdersInATracksTextExpandFromFieldsRead) {
  ASSERT_EQ(0u, Ctl({L"load", standin_test::WriteTempFile(L"bridge-placeholders.xml", R"(<library>
      <track Name="At %composer%'s, %track_length%" Artist="Ann" Album="X" Composer="No. %tracknumber%"
             Duration="185" TrackNumber="7"/>
      <player state="playing" playlist="Library" track="1"/></library>)")}).status);
  auto bridge = Connected();
  ASSERT_TRUE(bridge->IsConnected());
  EXPECT_EQ(TitleOf(PlayerWindow()), L"At No. 7's, 3:5 - Ann");
  std::wstring text = L"%track%";
  bridge->ExpandTemplate(text);
  EXPECT_EQ(text, L"At No. 7's, 3:5");
}

TEST_F(Bridge, WindowTitle) {
  auto bridge = Connected();
  ASSERT_EQ(TitleOf(PlayerWindow()), L"Cry - Ann");
  bridge->SetiTunesTitle(true);
  EXPECT_EQ(TitleOf(PlayerWindow()), L"iTunes");

  // A title that expands to nothing leaves the window's title alone: Dawn has no tags.
  ASSERT_EQ(0u, Ctl({L"next"}).status);
  ASSERT_TRUE(PumpUntil([&] { return bridge->Snapshot().name == L"Dawn"; }, 5000));
  ASSERT_EQ(bridge->Snapshot().tagText, L"");
  wcscpy(settings_.iTunesTitle, L"%tags%");
  bridge->UseSettings(settings_);
  SetWindowTextW(PlayerWindow(), L"Cry - Ann");
  bridge->SetiTunesTitle(false);
  EXPECT_EQ(TitleOf(PlayerWindow()), L"Cry - Ann");

  // Renamed, the window is still found; connecting again replaces the sink, never adds one.
  wcscpy(settings_.iTunesTitle, L"%album%");
  bridge->UseSettings(settings_);
  bridge->Connect(false);
  EXPECT_TRUE(bridge->IsConnected());
  EXPECT_EQ(PlayerState()["sinks"], "1");

  EXPECT_EQ(TitleOf(PlayerWindow()), L"Early");

  bridge->Disconnect();
  wcscpy(settings_.iTunesTitle, L"%artist%");
  bridge->UseSettings(settings_);
  bridge->SetiTunesTitle(false);  // not connected: nothing
  EXPECT_EQ(TitleOf(PlayerWindow()), L"Early");
}

TEST_F(Bridge, DisconnectLetsGoWithoutQuittingAndKeepsTheTrack) {
  auto bridge = Connected();
  const ITunesApp heldElsewhere = bridge->ITunes();
  ASSERT_TRUE(heldElsewhere.PlayerState().has_value());
  bridge->Disconnect();

  EXPECT_FALSE(bridge->Attached());
  EXPECT_FALSE(bridge->IsConnected());
  EXPECT_FALSE(bridge->ITunes());
  EXPECT_FALSE(bridge->Subscription());
  EXPECT_EQ(bridge->ITunesWindow(), nullptr);
  EXPECT_EQ(bridge->Snapshot().name, L"Cry");
  EXPECT_EQ(bridge->Tags().size(), 2u);
  EXPECT_TRUE(FileExists(bridge->ArtPath()));

  const auto state = PlayerState();
  EXPECT_EQ(state.at("sinks"), "0");
  EXPECT_EQ(state.at("player"), "playing");

  // Nothing obtained through the old connection reaches iTunes any more.
  ASSERT_EQ(0u, Ctl({L"log", L"clear"}).status);
  EXPECT_FALSE(heldElsewhere.PlayerState().has_value());
  EXPECT_FALSE(bridge->ExportArtwork());
  EXPECT_EQ(Ctl({L"log"}).out, "");
}

TEST_F(Bridge, NothingPlayingKeepsTheLastTrackAndItsTags) {
  auto bridge = Connected();
  ASSERT_EQ(0u, Ctl({L"load", idleLibrary_}).status);
  bridge->Connect(false);
  EXPECT_TRUE(bridge->IsConnected());
  EXPECT_EQ(bridge->Snapshot().name, L"Cry");
  EXPECT_EQ(bridge->Snapshot().tagText, L"calm loud");
  EXPECT_EQ(bridge->Tags(), (std::vector<std::wstring>{L"calm", L"loud"}));
  EXPECT_EQ(bridge->ArtPath(), L"");  // no art without a current track
  EXPECT_FALSE(FileExists(TempFile(L"plk_art.png")));
}

TEST_F(Bridge, WriteTagsKeepsTheRestOfTheField) {
  auto bridge = Connected();
  bridge->WriteTags({TagEdit::Kind::Add, L"new", 0});
  EXPECT_EQ(PlayerState()["track.comment"], "nice *calm *loud *new ");
  bridge->WriteTags({TagEdit::Kind::Remove, L"calm", 0});
  EXPECT_EQ(PlayerState()["track.comment"], "nice *loud *new ");

  settings_.TagField = 1;
  bridge->UseSettings(settings_);
  bridge->WriteTags({TagEdit::Kind::Add, L"", 0});
  const auto state = PlayerState();
  EXPECT_EQ(state.at("track.grouping"), "*g1 *g2 * ");
  EXPECT_EQ(state.at("track.comment"), "nice *loud *new ");
}

TEST_F(Bridge, TrackMarkFollowsTheCurrentTrack) {
  auto bridge = Connected();
  const std::wstring first = bridge->CurrentTrackMark();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(bridge->CurrentTrackMark(), first);
  ASSERT_EQ(0u, Ctl({L"next"}).status);
  EXPECT_NE(bridge->CurrentTrackMark(), first);
  bridge->Disconnect();
  EXPECT_EQ(bridge->CurrentTrackMark(), L"");
}

TEST_F(Bridge, ATrackEventDuringOurOwnCallsIsShownOnceTheyAreDone) {
  GdiplusSession gdiplus;
  OsdWindow osd;
  ASSERT_TRUE(osd.StartThread(true));
  ASSERT_NE(osd.WaitForWindow(5000), nullptr);
  settings_.OSDFadeEffects = false;
  settings_.InfoShowTime = 60000;
  osd.SetSettings(settings_);

  auto bridge = Connected();
  bridge->ShowOn(BridgeDisplayOnOsd(osd));
  ASSERT_FALSE(IsWindowVisible(osd.Window()));

  // The player fires the track change while we are not pumping; it mostly reaches us inside the
  // calls of the refresh below, which must finish first and then handle the event (on a busy
  // machine it may come only after them). Either way the new track is read and shown.
  ASSERT_EQ(0u, Ctl({L"next"}).status);
  bridge->RefreshTrack();
  EXPECT_TRUE(PumpUntil([&] { return bridge->Snapshot().name == L"Dawn" && IsWindowVisible(osd.Window()); }, 5000))
      << "shown: " << IsWindowVisible(osd.Window());
  EXPECT_EQ(bridge->Snapshot().name, L"Dawn");
  EXPECT_EQ(bridge->ArtPath(), TempFile(L"plk_art.tmp"));
  bridge->ShowOn({});
}

// A command's calls run under the same protection as the bridge's own steps: the track change
// that reaches us inside them is handled once the command is done, never in its middle.
TEST_F(Bridge, ATrackEventDuringACommandWaitsUntilTheCommandIsDone) {
  GdiplusSession gdiplus;
  OsdWindow osd;
  ASSERT_TRUE(osd.StartThread(true));
  ASSERT_NE(osd.WaitForWindow(5000), nullptr);
  settings_.OSDFadeEffects = false;
  osd.SetSettings(settings_);
  const std::wstring logPath = TempFile(L"plk_dispatch_test.log");
  DeleteFileW(logPath.c_str());
  OpenDiagnosticsLog(logPath);

  auto bridge = Connected();
  bridge->ShowOn(BridgeDisplayOnOsd(osd));
  const std::wstring before = bridge->Snapshot().name;
  ASSERT_EQ(0u, Ctl({L"volume", L"50"}).status);
  ASSERT_EQ(0u, Ctl({L"next"}).status);
  // The player fires the track change once its answer to "next" is out, before it takes the
  // command's first call (both wait in its queue in that order): the event reaches us inside that
  // call. (Looking into our own queue first would not do: under Wine, COM's wait inside the call
  // then takes a message already looked at as old and leaves it for later.)
  NavigationGuard navigation;
  navigation.Open();
  CommandContext context;
  context.bridge = bridge.get();
  context.settings = &settings_;
  context.navigation = &navigation;
  DispatchCommand(context, static_cast<int>(CommandId::VolumeUp));
  // Mostly handled right after the command; on a busy machine the event may come later still.
  EXPECT_TRUE(PumpUntil([&] { return bridge->Snapshot().name == L"Dawn"; }, 5000));
  EXPECT_NE(before, L"Dawn");
  CloseDiagnosticsLog();

  // The volume's bar first, then the new track.
  std::string log;
  {
    std::FILE* f = _wfopen(logPath.c_str(), L"rb");
    ASSERT_NE(f, nullptr);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) log.append(buffer, n);
    std::fclose(f);
  }
  const size_t bar = log.find(" osd: osd-shown [info] Volume: ");
  const size_t track = log.find(" osd: osd-shown [info] Dawn");
  ASSERT_NE(bar, std::string::npos) << log;
  ASSERT_NE(track, std::string::npos) << log;
  EXPECT_LT(bar, track) << log;
  EXPECT_EQ(log.find(" osd: ", bar + 1), track) << log;
  bridge->ShowOn({});
  DeleteFileW(logPath.c_str());
}

TEST_F(Bridge, AboutToQuitLetsGoInsideTheEvent) {
  auto bridge = Connected();
  ASSERT_TRUE(bridge->Subscription());
  // Delivered as iTunes delivers it: by the time the event returns, iTunes has been let go of.
  DISPPARAMS none{};
  EXPECT_EQ(S_OK, bridge->Subscription()->Invoke(kOnAboutToPromptUserToQuitEvent, IID_NULL, 0, DISPATCH_METHOD,
                                               &none, nullptr, nullptr, nullptr));
  EXPECT_FALSE(bridge->Attached());
  EXPECT_FALSE(bridge->ITunes());
  EXPECT_FALSE(bridge->Subscription());
  EXPECT_EQ(PlayerState()["sinks"], "0");
  EXPECT_TRUE(PumpUntil([] { return AgentWindow::quittingMessages == 1; }, 2000));
}

TEST_F(Bridge, PlayerQuittingWhileWeCallIt) {
  auto bridge = Connected();
  // The player announces its end while we are not pumping; the event reaches us inside our own
  // calls, which then fail quietly, and the last track stays.
  ASSERT_EQ(0u, Ctl({L"quit"}).status);
  bridge->RefreshTrack();
  EXPECT_FALSE(bridge->Attached());
  EXPECT_FALSE(bridge->ITunes());
  EXPECT_EQ(bridge->Snapshot().name, L"Cry");
  EXPECT_TRUE(AllPlayersEnded());
  EXPECT_TRUE(PumpUntil([] { return AgentWindow::quittingMessages == 1; }, 2000));

  // Gone: reconnecting finds no window and stays unconnected.
  bridge->Reconnect();
  EXPECT_FALSE(bridge->IsConnected());
}

// A busy player: rejected calls are tried again for about a second in all, and a busy player
// is still connected.
TEST_F(Bridge, RejectedCallsAreTriedAgainForAboutASecond) {
  auto bridge = Connected();
  ASSERT_EQ(0u, Ctl({L"reject", L"400"}).status);
  EXPECT_EQ(bridge->ITunes().SoundVolume(), 50);  // answered once the player takes calls again

  ASSERT_EQ(0u, Ctl({L"reject", L"5000"}).status);
  const DWORD start = GetTickCount();
  EXPECT_FALSE(bridge->ITunes().SoundVolume().has_value());
  const DWORD took = GetTickCount() - start;
  EXPECT_GE(took, 900u);
  EXPECT_LT(took, 2500u);
  EXPECT_TRUE(bridge->IsConnected());
  // Refused beyond the retries: the next calls fail at once for a moment instead of each
  // waiting its second.
  EXPECT_FALSE(bridge->ITunes().Reachable());
  ASSERT_EQ(0u, Ctl({L"reject", L"0"}).status);
  ASSERT_TRUE(PumpUntil([&] { return bridge->ITunes().Reachable(); }, 3000));

  // A modal dialog of the player refuses calls the same way, between events 6 and 7.
  ASSERT_EQ(0u, Ctl({L"modal", L"500"}).status);
  ASSERT_TRUE(PumpUntil([] { return PlayerState()["calls"] == "refused"; }, 3000));
  EXPECT_EQ(bridge->ITunes().SoundVolume(), 50);
  EXPECT_TRUE(bridge->IsConnected());
}

// A hung player: a call without an answer is cancelled after a few seconds, the next ones fail
// at once for a moment, and once the player answers again so do the calls. (Windows ends the
// cancelled call at once; Wine's COM goes on waiting for the answer and only then reports the
// call cancelled, so here the call takes as long as the hang.)
TEST_F(Bridge, AnUnansweredCallIsCancelled) {
  auto bridge = Connected();
  ASSERT_EQ(0u, Ctl({L"block", L"4500"}).status);
  PumpUntil([] { return false; }, 300);  // the player announces the hang (6) and hangs
  DWORD start = GetTickCount();
  EXPECT_FALSE(bridge->ITunes().SoundVolume().has_value());
  DWORD took = GetTickCount() - start;
  EXPECT_GE(took, 2800u);
  EXPECT_LT(took, 5500u);
  EXPECT_FALSE(bridge->ITunes().Reachable());  // cancelled, not answered late
  start = GetTickCount();
  EXPECT_FALSE(bridge->ITunes().PlayerState().has_value());
  EXPECT_LT(GetTickCount() - start, 200u);
  EXPECT_TRUE(bridge->IsConnected());
  EXPECT_TRUE(PumpUntil([&] { return bridge->ITunes().SoundVolume().has_value(); }, 10000));
}

// The quit handshake: when the user quits, the player waits until its clients hold no object.
// The bridge lets go of everything inside event 9, also of objects a command still holds, so
// the player ends at once instead of waiting and warning.
TEST_F(Bridge, AUserQuitFindsNothingHeld) {
  auto bridge = Connected();
  ASSERT_EQ(0u, Ctl({L"next"}).status);
  ASSERT_TRUE(PumpUntil([&] { return bridge->Snapshot().name == L"Dawn"; }, 5000));
  ASSERT_TRUE(bridge->ITunes().SetSoundVolume(40));
  const ITunesTrack kept = bridge->ITunes().CurrentTrack();  // as a command under way holds it
  ASSERT_TRUE(kept);
  EXPECT_EQ(PlayerState()["held.kinds"], "app=1 events=1 track=1");
  const DWORD start = GetTickCount();
  ASSERT_EQ(0u, Ctl({L"quit"}).status);
  EXPECT_TRUE(AllPlayersEnded());
  EXPECT_LT(GetTickCount() - start, 4000u);
  EXPECT_FALSE(kept);
  EXPECT_FALSE(bridge->Attached());
  EXPECT_TRUE(PumpUntil([] { return AgentWindow::quittingMessages == 1; }, 2000));
}

TEST_F(Bridge, ConnectStartsITunesOnlyWhenAllowed) {
  ASSERT_TRUE(QuitPlayer());
  CITunesCOM bridge;
  bridge.UseSettings(settings_);
  bridge.Connect(false);
  EXPECT_FALSE(bridge.Attached());
  EXPECT_FALSE(PumpUntil([] { return PlayerWindow() != nullptr; }, 1500));

  bridge.Connect(true);
  EXPECT_TRUE(bridge.Attached());
  // Started only now, the window is looked up again after the connection is made.
  EXPECT_TRUE(bridge.IsConnected());
  EXPECT_EQ(bridge.ITunesWindow(), PlayerWindow());
}

TEST_F(Bridge, QuitiTunesEndsThePlayer) {
  auto bridge = Connected();
  bridge->QuitiTunes();
  EXPECT_FALSE(bridge->Attached());
  EXPECT_FALSE(bridge->Subscription());
  EXPECT_TRUE(AllPlayersEnded());
  EXPECT_EQ(AgentWindow::quittingMessages, 0);  // our own quit: no announcement reaches us
}

TEST(EventSink, AnswersForItsThreeInterfacesOnlyAndForwardsEvents) {
  struct Receiver {
    HRESULT OnEvent(TEventHandlerNamespace::TEventHandler<Receiver, IiTunes, _IiTunesEvents>*, DISPID dispid,
                    REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
      last = dispid;
      return S_FALSE;
    }
    DISPID last = 0;
  } receiver;
  using Sink = TEventHandlerNamespace::TEventHandler<Receiver, IiTunes, _IiTunesEvents>;
  Sink* sink = new Sink(&receiver, &Receiver::OnEvent);
  EXPECT_EQ(sink->RefCount(), 1);
  for (const IID& iid : {IID_IUnknown, IID_IDispatch, __uuidof(_IiTunesEvents)}) {
    void* out = nullptr;
    EXPECT_EQ(S_OK, sink->QueryInterface(iid, &out));
    EXPECT_EQ(out, static_cast<IDispatch*>(sink));
    EXPECT_EQ(sink->Release(), 1u);
  }
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_NOINTERFACE, sink->QueryInterface(IID_IConnectionPoint, &out));
  EXPECT_EQ(out, nullptr);
  UINT count = 0;
  EXPECT_EQ(E_NOTIMPL, sink->GetTypeInfoCount(&count));
  EXPECT_EQ(S_FALSE, sink->Invoke(4, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(receiver.last, 4);
  sink->AttachTo(nullptr);  // no source: stays detached
  EXPECT_FALSE(sink->IsAttached());
  EXPECT_EQ(sink->Release(), 0u);
}

}  // namespace
}  // namespace plk
