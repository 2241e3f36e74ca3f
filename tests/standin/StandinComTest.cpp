// The stand-in player as the agent meets it: every member by name through IDispatch, the play
// order under shuffle, artwork files, events at an advised sink, quitting, the fault modes, the
// control channel, the main window and the single-instance start.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "generated/iTunesStandin.h"
#include "tests/standin/DispatchClient.h"
#include "tests/standin/StandinHarness.h"
#include "tools/itunes-standin/ArtworkImage.h"

namespace standin_test {
namespace {

const char kFixture[] = R"(<library seed="5">
  <track Name="One" Artist="Ann" Album="Alpha" Composer="C1" Grouping="g1" Comment="*x *y" Rating="40"
         TrackNumber="1" TrackCount="3" Duration="200" BitRate="128"><artwork Format="1"/></track>
  <track Name="Two" Artist="Ann" Album="Alpha" Comment="" Rating="0" TrackNumber="2" Duration="210"><artwork Format="2"/></track>
  <track Name="Three" Artist="Bo" Album="Beta" Duration="220"><artwork Format="3"/></track>
  <track Name="Four" Artist="Bo" Album="Beta" Duration="230"><artwork Format="0"/><artwork Format="7"/></track>
  <track Name="Five" Artist="Cy" Album="Gamma" Duration="240" failing="Composer"><artwork Format="1" failing="SaveArtworkToFile"/></track>
  <track Name="Six" Artist="Cy" Album="Gamma" Duration="250"/>
  <track Name="Seven" Artist="Cy" Album="Gamma" Duration="260"/>
  <playlist Name="Party Shuffle" tracks="7 6 5"/>
  <player state="stopped" playlist="Library" track="1" volume="50"/>
</library>
)";

const char kNothingCurrent[] = R"(<library source="none"><track Name="Only"/></library>)";

class StandinCom : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ASSERT_EQ(0u, RunProcess(L"\"" + StandinExe() + L"\" /regserver", 30000));
    fixture_ = WriteTempFile(L"standin-fixture.xml", kFixture);
    SetEnvironmentVariableW(L"PLK_ITUNES_LIBRARY", fixture_.c_str());
  }
  static void TearDownTestSuite() {
    if (PlayerWindow()) Ctl({L"quit"});
    PumpUntil([] { return PlayerWindow() == nullptr; }, 10000);
    CoUninitialize();
  }
  void SetUp() override {
    if (!app_ || !PlayerWindow()) ASSERT_HRESULT_SUCCEEDED(Connect(app_));
    ASSERT_EQ(0u, Ctl({L"load", fixture_}).status);
    ASSERT_EQ(0u, Ctl({L"log", L"clear"}).status);
  }
  static std::string Log() { return Ctl({L"log"}).out; }
  static std::string State() { return Ctl({L"state"}).out; }

  static std::wstring fixture_;
  static ComPtr<IDispatch> app_;
};
std::wstring StandinCom::fixture_;
ComPtr<IDispatch> StandinCom::app_;

TEST_F(StandinCom, ReachesEveryMemberByName) {
  IDispatch* app = app_.Get();
  EXPECT_EQ(0, Get(app, L"PlayerState").Long());
  EXPECT_EQ(50, Get(app, L"SoundVolume").Long());
  EXPECT_FALSE(Get(app, L"Mute").Bool());
  ComPtr<IDispatch> track = Get(app, L"CurrentTrack").Object();
  ASSERT_TRUE(track);
  EXPECT_EQ(L"One", Get(track.Get(), L"Name").Text());
  EXPECT_EQ(L"Ann", Get(track.Get(), L"Artist").Text());
  EXPECT_EQ(L"Alpha", Get(track.Get(), L"Album").Text());
  EXPECT_EQ(L"C1", Get(track.Get(), L"Composer").Text());
  EXPECT_EQ(L"g1", Get(track.Get(), L"Grouping").Text());
  EXPECT_EQ(L"*x *y", Get(track.Get(), L"Comment").Text());
  EXPECT_EQ(40, Get(track.Get(), L"Rating").Long());
  EXPECT_EQ(1, Get(track.Get(), L"TrackNumber").Long());
  EXPECT_EQ(3, Get(track.Get(), L"TrackCount").Long());
  EXPECT_EQ(200, Get(track.Get(), L"Duration").Long());
  EXPECT_EQ(128, Get(track.Get(), L"BitRate").Long());
  EXPECT_EQ(1, Get(track.Get(), L"PlayOrderIndex").Long());

  // Writes: the rating is clamped as the player does, the log keeps what was asked.
  EXPECT_TRUE(Put(track.Get(), L"Rating", Var(130L)).ok());
  EXPECT_EQ(100, Get(track.Get(), L"Rating").Long());
  EXPECT_TRUE(Put(track.Get(), L"Comment", Var(L"*new ")).ok());
  EXPECT_EQ(L"*new ", Get(track.Get(), L"Comment").Text());
  EXPECT_TRUE(Put(track.Get(), L"Grouping", Var(L"")).ok());
  EXPECT_EQ(L"", Get(track.Get(), L"Grouping").Text());

  ComPtr<IDispatch> playlist = Get(app, L"CurrentPlaylist").Object();
  ASSERT_TRUE(playlist);
  EXPECT_TRUE(Put(playlist.Get(), L"SongRepeat", Var(2L)).ok());
  EXPECT_EQ(2, Get(playlist.Get(), L"SongRepeat").Long());
  EXPECT_FALSE(Get(playlist.Get(), L"Shuffle").Bool());
  ComPtr<IDispatch> tracks = Get(playlist.Get(), L"Tracks").Object();
  ASSERT_TRUE(tracks);
  EXPECT_EQ(7, Get(tracks.Get(), L"Count").Long());
  Var three(3L);
  EXPECT_EQ(L"Three", Get(Get(tracks.Get(), L"ItemByPlayOrder", {&three}).Object().Get(), L"Name").Text());

  ComPtr<IDispatch> source = Get(app, L"LibrarySource").Object();
  ASSERT_TRUE(source);
  ComPtr<IDispatch> playlists = Get(source.Get(), L"Playlists").Object();
  ASSERT_TRUE(playlists);
  Var party(L"Party Shuffle");
  ComPtr<IDispatch> quick = Get(playlists.Get(), L"ItemByName", {&party}).Object();
  ASSERT_TRUE(quick);
  EXPECT_TRUE(Call(quick.Get(), L"PlayFirstTrack").ok());
  EXPECT_EQ(1, Get(app, L"PlayerState").Long());
  EXPECT_EQ(L"Seven", Get(Get(app, L"CurrentTrack").Object().Get(), L"Name").Text());

  ComPtr<IDispatch> artworks = Get(track.Get(), L"Artwork").Object();
  ASSERT_TRUE(artworks);
  EXPECT_EQ(1, Get(artworks.Get(), L"Count").Long());
  Var one(1L);
  EXPECT_EQ(1, Get(Get(artworks.Get(), L"Item", {&one}).Object().Get(), L"Format").Long());

  for (const wchar_t* m : {L"PlayPause", L"Pause", L"NextTrack", L"PreviousTrack", L"UpdateIPod"})
    EXPECT_TRUE(Call(app, m).ok()) << m;
  EXPECT_TRUE(Put(app, L"Mute", Var::Flag(true)).ok());
  EXPECT_TRUE(Get(app, L"Mute").Bool());
  EXPECT_TRUE(Put(app, L"PlayerPosition", Var(12L)).ok());
  EXPECT_EQ(12, Get(app, L"PlayerPosition").Long());

  std::string log = Log();
  EXPECT_NE(std::string::npos, log.find("put track:1:1.Rating 130\n")) << log;
  EXPECT_NE(std::string::npos, log.find("get playlists.ItemByName \"Party Shuffle\" = playlist:2\n")) << log;
  EXPECT_NE(std::string::npos, log.find("call app.UpdateIPod\n")) << log;
}

// Asked for by its own IID, as the agent asks, the application object comes as IiTunes; it and
// every dual interface reached from it cross to this process by proxies made from the registered
// type library, whether called by DISPID or through the vtable.
TEST_F(StandinCom, DualInterfacesCrossByTheTypeLibrary) {
  ComPtr<IiTunes> app;
  ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_iTunesApp, nullptr, CLSCTX_LOCAL_SERVER, IID_IiTunes,
                                            reinterpret_cast<void**>(app.GetAddressOf())));
  DISPPARAMS none = {};
  Var volume, current;
  ASSERT_HRESULT_SUCCEEDED(app->Invoke(8, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &volume.v,
                                       nullptr, nullptr));  // SoundVolume
  EXPECT_EQ(VT_I4, volume.v.vt);
  EXPECT_EQ(50, volume.v.lVal);
  ASSERT_HRESULT_SUCCEEDED(app->Invoke(11, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &current.v,
                                       nullptr, nullptr));  // CurrentTrack
  ASSERT_EQ(VT_DISPATCH, current.v.vt);
  EXPECT_EQ(L"One", Get(current.v.pdispVal, L"Name").Text());

  ComPtr<IStandinTrack> track;
  ASSERT_HRESULT_SUCCEEDED(app->get_CurrentTrack(track.GetAddressOf()));
  BSTR name = nullptr;
  ASSERT_HRESULT_SUCCEEDED(track->get_Name(&name));
  EXPECT_STREQ(L"One", name);
  SysFreeString(name);
  ComPtr<IStandinArtworkCollection> artworks;
  ComPtr<IStandinArtwork> artwork;
  LONG format = 0;
  ASSERT_HRESULT_SUCCEEDED(track->get_Artwork(artworks.GetAddressOf()));
  ASSERT_HRESULT_SUCCEEDED(artworks->get_Item(1, artwork.GetAddressOf()));
  ASSERT_HRESULT_SUCCEEDED(artwork->get_Format(&format));
  EXPECT_EQ(1, format);
  ComPtr<IStandinPlaylist> playlist;
  ComPtr<IStandinTrackCollection> tracks;
  LONG count = 0;
  ASSERT_HRESULT_SUCCEEDED(app->get_CurrentPlaylist(playlist.GetAddressOf()));
  ASSERT_HRESULT_SUCCEEDED(playlist->get_Tracks(tracks.GetAddressOf()));
  ASSERT_HRESULT_SUCCEEDED(tracks->get_Count(&count));
  EXPECT_EQ(7, count);
  ComPtr<IStandinSource> source;
  ComPtr<IStandinPlaylistCollection> playlists;
  ComPtr<IStandinPlaylist> party;
  Var partyName(L"Party Shuffle");
  ASSERT_HRESULT_SUCCEEDED(app->get_LibrarySource(source.GetAddressOf()));
  ASSERT_HRESULT_SUCCEEDED(source->get_Playlists(playlists.GetAddressOf()));
  ASSERT_HRESULT_SUCCEEDED(playlists->get_ItemByName(partyName.v.bstrVal, party.GetAddressOf()));
  EXPECT_EQ(L"Party Shuffle", Get(party.Get(), L"Name").Text());

  wchar_t library[40];
  StringFromGUID2(LIBID_iTunesStandinLib, library, 40);
  for (const IID* iid : {&IID_IiTunes, &IID_IStandinTrack, &IID_IStandinTrackCollection, &IID_IStandinPlaylist,
                         &IID_IStandinPlaylistCollection, &IID_IStandinSource, &IID_IStandinArtworkCollection,
                         &IID_IStandinArtwork}) {
    wchar_t text[40];
    StringFromGUID2(*iid, text, 40);
    SCOPED_TRACE(testing::Message() << "interface " << std::string(text, text + lstrlenW(text)));
    const std::wstring key = std::wstring(L"SOFTWARE\\Classes\\Interface\\") + text;
    wchar_t proxy[40] = {}, typeLib[40] = {};
    DWORD size = sizeof proxy;
    EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_LOCAL_MACHINE, (key + L"\\ProxyStubClsid32").c_str(), nullptr,
                                          RRF_RT_REG_SZ, nullptr, proxy, &size));
    EXPECT_EQ(0, lstrcmpiW(L"{00020424-0000-0000-C000-000000000046}", proxy));  // the type library marshaler
    size = sizeof typeLib;
    EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_LOCAL_MACHINE, (key + L"\\TypeLib").c_str(), nullptr, RRF_RT_REG_SZ,
                                          nullptr, typeLib, &size));
    EXPECT_EQ(0, lstrcmpiW(library, typeLib));
  }
}

TEST_F(StandinCom, MissingObjectsAndFieldsFail) {
  IDispatch* app = app_.Get();
  ComPtr<IDispatch> tracks = Get(Get(app, L"CurrentPlaylist").Object().Get(), L"Tracks").Object();
  ASSERT_TRUE(tracks);
  Var zero(0L), eight(8L), nobody(L"Nobody");
  for (const Var* index : {&zero, &eight}) {
    CallResult r = Get(tracks.Get(), L"ItemByPlayOrder", {index});
    EXPECT_EQ(DISP_E_EXCEPTION, r.hr);
    EXPECT_EQ(E_FAIL, r.scode);
  }
  ComPtr<IDispatch> playlists = Get(Get(app, L"LibrarySource").Object().Get(), L"Playlists").Object();
  EXPECT_EQ(E_FAIL, Get(playlists.Get(), L"ItemByName", {&nobody}).scode);
  EXPECT_EQ(DISP_E_UNKNOWNNAME, Get(app, L"NoSuchMember").hr);

  // A text the fixture leaves out arrives as a null string; one given empty arrives empty.
  Var two(2L);
  ComPtr<IDispatch> second = Get(tracks.Get(), L"Item", {&two}).Object();
  EXPECT_TRUE(Get(second.Get(), L"Composer").IsNullText());
  CallResult comment = Get(second.Get(), L"Comment");
  EXPECT_TRUE(comment.ok() && !comment.IsNullText() && comment.Text().empty());
  Var five(5L);
  EXPECT_EQ(E_FAIL, Get(Get(tracks.Get(), L"Item", {&five}).Object().Get(), L"Composer").scode);

  // No current track, no current playlist, no library source.
  std::wstring bare = WriteTempFile(L"standin-bare.xml", kNothingCurrent);
  ASSERT_EQ(0u, Ctl({L"load", bare}).status);
  for (const wchar_t* m : {L"CurrentTrack", L"CurrentPlaylist", L"LibrarySource"})
    EXPECT_EQ(E_FAIL, Get(app, m).scode) << m;
  // Objects from a library that was replaced fail instead of reaching the new one.
  EXPECT_EQ(E_FAIL, Get(second.Get(), L"Name").scode);
}

TEST_F(StandinCom, VolumeIsClampedAndTheLogKeepsTheAskedValue) {
  IDispatch* app = app_.Get();
  EXPECT_TRUE(Put(app, L"SoundVolume", Var(103L)).ok());
  EXPECT_EQ(100, Get(app, L"SoundVolume").Long());
  EXPECT_TRUE(Put(app, L"SoundVolume", Var(-3L)).ok());
  EXPECT_EQ(0, Get(app, L"SoundVolume").Long());
  std::string log = Log();
  for (const char* line : {"put app.SoundVolume 103\n", "get app.SoundVolume = 100\n", "put app.SoundVolume -3\n"})
    EXPECT_NE(std::string::npos, log.find(line)) << log;
  EXPECT_NE(std::string::npos, State().find("volume=0\n"));
}

TEST_F(StandinCom, PlayOrderFollowsShuffle) {
  IDispatch* app = app_.Get();
  ASSERT_TRUE(Call(app, L"PlayPause").ok());
  ComPtr<IDispatch> playlist = Get(app, L"CurrentPlaylist").Object();
  ComPtr<IDispatch> tracks = Get(playlist.Get(), L"Tracks").Object();
  auto order = [&] {
    std::vector<std::wstring> names;
    for (long i = 1; i <= 7; ++i) {
      Var index(i);
      names.push_back(Get(Get(tracks.Get(), L"ItemByPlayOrder", {&index}).Object().Get(), L"Name").Text());
    }
    return names;
  };
  const std::vector<std::wstring> natural = {L"One", L"Two", L"Three", L"Four", L"Five", L"Six", L"Seven"};
  EXPECT_EQ(natural, order());

  ASSERT_TRUE(Put(playlist.Get(), L"Shuffle", Var::Flag(true)).ok());
  std::vector<std::wstring> shuffled = order();
  EXPECT_NE(natural, shuffled);
  EXPECT_EQ(L"One", shuffled[0]);  // the playing track leads the new order
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), natural.begin()));
  // Playing goes on through the shuffled order, and each track knows its place in it.
  for (size_t i = 1; i < 4; ++i) {
    ASSERT_TRUE(Call(app, L"NextTrack").ok());
    ComPtr<IDispatch> cur = Get(app, L"CurrentTrack").Object();
    EXPECT_EQ(shuffled[i], Get(cur.Get(), L"Name").Text());
    EXPECT_EQ(static_cast<long>(i + 1), Get(cur.Get(), L"PlayOrderIndex").Long());
  }
  ASSERT_TRUE(Put(playlist.Get(), L"Shuffle", Var::Flag(false)).ok());
  EXPECT_EQ(natural, order());
}

TEST_F(StandinCom, SavesArtworkInEachFormat) {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR gdiplus = 0;
  ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&gdiplus, &input, nullptr));
  ComPtr<IDispatch> tracks = Get(Get(app_.Get(), L"CurrentPlaylist").Object().Get(), L"Tracks").Object();
  struct Case {
    long track, artwork;
    const wchar_t* album;
    const char* magic;
  } cases[] = {{1, 1, L"Alpha", "\xFF\xD8\xFF"}, {2, 1, L"Alpha", "\x89PNG"}, {3, 1, L"Beta", "BM"},
               {4, 1, L"Beta", "\x89PNG"},       {4, 2, L"Beta", "\xFF\xD8\xFF"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "track " << c.track << " artwork " << c.artwork);
    Var t(c.track), a(c.artwork);
    ComPtr<IDispatch> art = Get(Get(Get(tracks.Get(), L"Item", {&t}).Object().Get(), L"Artwork").Object().Get(),
                                L"Item", {&a}).Object();
    ASSERT_TRUE(art);
    std::wstring path = TempPath(L"standin-art.img");
    DeleteFileW(path.c_str());
    Var p(path.c_str());
    ASSERT_TRUE(Call(art.Get(), L"SaveArtworkToFile", {&p}).ok());
    std::ifstream in(path.c_str(), std::ios::binary);
    std::string head(4, '\0');
    in.read(&head[0], 4);
    EXPECT_EQ(0u, head.rfind(c.magic, 0));
    in.close();
    // The picture is real: the display's image loader reads it, with the album's colours.
    standin::RgbImage expected = standin::DrawArtwork(c.album);
    Gdiplus::Bitmap* bitmap = Gdiplus::Bitmap::FromFile(path.c_str());
    ASSERT_TRUE(bitmap && bitmap->GetLastStatus() == Gdiplus::Ok);
    EXPECT_EQ(static_cast<UINT>(standin::kArtworkSize), bitmap->GetWidth());
    for (int xy : {4, 60, 124}) {
      Gdiplus::Color got;
      bitmap->GetPixel(xy, xy, &got);
      uint32_t want = expected.Pixel(xy, xy);
      EXPECT_NEAR(static_cast<int>((want >> 16) & 0xFF), got.GetR(), 4);
      EXPECT_NEAR(static_cast<int>((want >> 8) & 0xFF), got.GetG(), 4);
      EXPECT_NEAR(static_cast<int>(want & 0xFF), got.GetB(), 4);
    }
    delete bitmap;
  }
  // The fixture can make saving fail; a null path fails.
  Var five(5L), one(1L), path(TempPath(L"standin-art.img").c_str()), none(static_cast<const wchar_t*>(nullptr));
  ComPtr<IDispatch> failing =
      Get(Get(Get(tracks.Get(), L"Item", {&five}).Object().Get(), L"Artwork").Object().Get(), L"Item", {&one}).Object();
  EXPECT_EQ(E_FAIL, Call(failing.Get(), L"SaveArtworkToFile", {&path}).scode);
  EXPECT_EQ(E_INVALIDARG, Call(failing.Get(), L"SaveArtworkToFile", {&none}).scode);
  Gdiplus::GdiplusShutdown(gdiplus);
}

TEST_F(StandinCom, EventsReachTheSinkInOrder) {
  EventSink sink;
  ASSERT_TRUE(sink.Advise(app_.Get()));
  IDispatch* app = app_.Get();
  ASSERT_TRUE(Call(app, L"PlayPause").ok());            // starts: 2
  ASSERT_TRUE(Call(app, L"NextTrack").ok());            // another track: 4
  ASSERT_TRUE(Put(app, L"SoundVolume", Var(70L)).ok());  // 10
  ASSERT_TRUE(Put(app, L"SoundVolume", Var(70L)).ok());  // unchanged: nothing
  ASSERT_TRUE(Call(app, L"Pause").ok());                // 3
  ASSERT_TRUE(sink.WaitFor(4));
  // The user's actions through the control channel fire the same events.
  ASSERT_EQ(0u, Ctl({L"play"}).status);
  ASSERT_EQ(0u, Ctl({L"next"}).status);
  ASSERT_EQ(0u, Ctl({L"volume", L"20"}).status);
  ASSERT_TRUE(sink.WaitFor(7));
  // A rating written to the playing track is announced as the playing track changing.
  ASSERT_TRUE(Put(Get(app, L"CurrentTrack").Object().Get(), L"Rating", Var(60L)).ok());
  ASSERT_TRUE(sink.WaitFor(8));
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ((std::vector<DISPID>{2, 4, 10, 3, 2, 4, 10, 4}), sink.events);
  EXPECT_EQ((std::vector<long>{70, 20}), sink.volumes);
  EXPECT_EQ((std::vector<std::wstring>{L"One", L"Two", L"Two", L"Two", L"Three", L"Three"}), sink.trackNames);
  EXPECT_NE(std::string::npos, State().find("sinks=1\n"));
  sink.Unadvise();
  EXPECT_NE(std::string::npos, State().find("sinks=0\n"));
}

TEST_F(StandinCom, ControlChannelReportsAndActs) {
  CtlResult bad = Ctl({L"nonsense"});
  EXPECT_EQ(1u, bad.status);
  EXPECT_EQ(1u, Ctl({L"volume", L"loud"}).status);
  EXPECT_EQ(0u, Ctl({L"search", L"night", L"ferries"}).status);
  HWND player = PlayerWindow();
  ASSERT_TRUE(player);
  wchar_t text[64] = {};
  SendMessageW(FindWindowExW(player, nullptr, L"Edit", nullptr), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(L"night ferries", text);
  ASSERT_EQ(0u, Ctl({L"select", L"Party Shuffle", L"2"}).status);
  ASSERT_EQ(0u, Ctl({L"shuffle", L"on"}).status);
  ASSERT_EQ(0u, Ctl({L"repeat", L"one"}).status);
  ASSERT_EQ(0u, Ctl({L"mute", L"on"}).status);
  SetWindowTextW(player, L"Six - Cy");
  std::string state = State();
  for (const char* line : {"player=stopped\n", "playlist=Party Shuffle\n", "shuffle=1\n", "repeat=1\n",
                           "track.name=Six\n", "track.playOrderIndex=1\n", "mute=1\n", "search=night ferries\n",
                           "window.title=Six - Cy\n"})
    EXPECT_NE(std::string::npos, state.find(line)) << line << state;
  EXPECT_EQ(std::string::npos, state.find("track.composer="));  // null: no line
  SetWindowTextW(player, L"iTunes");
}

TEST_F(StandinCom, MainWindowIsTheOnePlayer) {
  HWND player = PlayerWindow();
  ASSERT_TRUE(player);
  wchar_t title[32] = {};
  GetWindowTextW(player, title, 32);
  EXPECT_STREQ(L"iTunes", title);
  EXPECT_TRUE(IsWindowVisible(player));
  EXPECT_EQ(nullptr, GetParent(player));
  EXPECT_TRUE(FindWindowExW(player, nullptr, L"Edit", nullptr));
  DWORD pid = 0;
  GetWindowThreadProcessId(player, &pid);
  // A second start, by path or by COM, hands over to the running player and ends.
  EXPECT_EQ(0u, RunProcess(L"\"" + StandinExe() + L"\"", 15000));
  EXPECT_EQ(0u, RunProcess(L"\"" + StandinExe() + L"\" -Embedding", 15000));
  DWORD pidAfter = 0;
  GetWindowThreadProcessId(PlayerWindow(), &pidAfter);
  EXPECT_EQ(pid, pidAfter);
  // The registration names this exe for programs that start the player by its App Paths entry.
  wchar_t value[MAX_PATH] = {};
  DWORD size = sizeof value;
  ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_LOCAL_MACHINE,
                                        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\iTunes.exe",
                                        nullptr, RRF_RT_REG_SZ, nullptr, value, &size));
  EXPECT_EQ(0, lstrcmpiW(StandinExe().c_str(), value));
}

TEST_F(StandinCom, RejectedAndBlockedCalls) {
  IDispatch* app = app_.Get();
  ASSERT_EQ(0u, Ctl({L"reject", L"20000"}).status);
  EXPECT_EQ(RPC_E_CALL_REJECTED, Get(app, L"SoundVolume").hr);
  EXPECT_EQ(RPC_E_CALL_REJECTED, Get(app, L"CurrentTrack").hr);
  ASSERT_EQ(0u, Ctl({L"reject", L"0"}).status);  // the control channel is not a COM call
  EXPECT_EQ(50, Get(app, L"SoundVolume").Long());
  std::string log = Log();
  EXPECT_NE(std::string::npos, log.find("rejected ")) << log;
  EXPECT_EQ(std::string::npos, log.find("get app.CurrentTrack")) << "a rejected call never ran";
  // Calls fail only for the time asked for.
  ASSERT_EQ(0u, Ctl({L"reject", L"300"}).status);
  PumpUntil([] { return false; }, 400);
  EXPECT_EQ(50, Get(app, L"SoundVolume").Long());

  ASSERT_EQ(0u, Ctl({L"block", L"2000"}).status);
  DWORD start = GetTickCount();
  EXPECT_EQ(50, Get(app, L"SoundVolume").Long());  // answered, once the player is responsive again
  EXPECT_GE(GetTickCount() - start, 1000u);
}

// Runs last: the player ends.
TEST_F(StandinCom, ZUserQuitFiresNineThenEightThenExits) {
  EventSink sink;
  ASSERT_TRUE(sink.Advise(app_.Get()));
  DWORD pid = 0;
  GetWindowThreadProcessId(PlayerWindow(), &pid);
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  ASSERT_TRUE(process);
  ASSERT_EQ(0u, Ctl({L"quit"}).status);
  EXPECT_TRUE(sink.WaitFor(2));
  EXPECT_EQ((std::vector<DISPID>{9, 8}), sink.events);
  EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }, 5000));
  CloseHandle(process);
  EXPECT_TRUE(FAILED(Get(app_.Get(), L"SoundVolume").hr));
  app_.Reset();
}

// After the player has quit: a start by path and a start by COM at the same moment end with one
// player, which the COM client reaches.
TEST_F(StandinCom, ZzStartByPathAndByComAtOnceMakeOnePlayer) {
  DWORD pid = 0;
  GetWindowThreadProcessId(PlayerWindow(), &pid);
  HANDLE previous = OpenProcess(SYNCHRONIZE, FALSE, pid);
  Ctl({L"quit"});
  ASSERT_TRUE(PumpUntil([&] { return !previous || WaitForSingleObject(previous, 0) == WAIT_OBJECT_0; }, 10000));
  if (previous) CloseHandle(previous);
  app_.Reset();
  STARTUPINFOW si = {sizeof si};
  PROCESS_INFORMATION pi = {};
  std::wstring cmd = L"\"" + StandinExe() + L"\"";
  ASSERT_TRUE(CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  CloseHandle(pi.hThread);
  ComPtr<IDispatch> app;
  ASSERT_HRESULT_SUCCEEDED(Connect(app));
  EXPECT_EQ(50, Get(app.Get(), L"SoundVolume").Long());
  int players = 0;
  for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, L"iTunes", nullptr)) != nullptr;) ++players;
  EXPECT_EQ(1, players);
  ASSERT_EQ(0u, Ctl({L"quit"}).status);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 10000));  // the one started by path
  CloseHandle(pi.hProcess);
}

}  // namespace
}  // namespace standin_test
