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
         TrackNumber="1" TrackCount="3" Duration="200" BitRate="128" Genre="Rock" Year="1999" PlayedCount="4"
         KindAsString="MPEG audio file" Location="C:\Music\One.mp3" AlbumArtist="Ann &amp; Co"><artwork Format="1"/></track>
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
    app_.Reset();  // a client that holds on makes a user's quit wait and then warn
    if (PlayerWindow()) Ctl({L"quit"});
    PumpUntil([] { return PlayerWindow() == nullptr; }, 10000);
    CoUninitialize();
  }
  void SetUp() override {
    if (!app_ || !PlayerWindow()) {
      ASSERT_HRESULT_SUCCEEDED(Connect(app_));
    }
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
  EXPECT_EQ(L"Rock", Get(track.Get(), L"Genre").Text());
  EXPECT_EQ(1999, Get(track.Get(), L"Year").Long());
  EXPECT_EQ(4, Get(track.Get(), L"PlayedCount").Long());
  EXPECT_EQ(1, Get(track.Get(), L"Kind").Long());
  EXPECT_EQ(L"MPEG audio file", Get(track.Get(), L"KindAsString").Text());
  EXPECT_EQ(L"C:\\Music\\One.mp3", Get(track.Get(), L"Location").Text());
  EXPECT_EQ(L"Ann & Co", Get(track.Get(), L"AlbumArtist").Text());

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

// Nothing there is a success with a null object, as the player answers; a field the fixture
// makes fail, or an object of a replaced library, fails.
TEST_F(StandinCom, NothingThereIsANullObject) {
  IDispatch* app = app_.Get();
  ComPtr<IDispatch> tracks = Get(Get(app, L"CurrentPlaylist").Object().Get(), L"Tracks").Object();
  ASSERT_TRUE(tracks);
  Var zero(0L), eight(8L), nobody(L"Nobody");
  auto isNull = [](const CallResult& r) { return r.hr == S_OK && r.value.v.vt == VT_DISPATCH && !r.value.v.pdispVal; };
  for (const Var* index : {&zero, &eight}) {
    EXPECT_TRUE(isNull(Get(tracks.Get(), L"ItemByPlayOrder", {index})));
    EXPECT_TRUE(isNull(Get(tracks.Get(), L"Item", {index})));
  }
  EXPECT_TRUE(isNull(Get(tracks.Get(), L"ItemByName", {&nobody})));
  ComPtr<IDispatch> playlists = Get(Get(app, L"LibrarySource").Object().Get(), L"Playlists").Object();
  EXPECT_TRUE(isNull(Get(playlists.Get(), L"ItemByName", {&nobody})));
  EXPECT_TRUE(isNull(Get(playlists.Get(), L"Item", {&eight})));
  Var one(1L);
  ComPtr<IDispatch> artworks = Get(Get(tracks.Get(), L"Item", {&one}).Object().Get(), L"Artwork").Object();
  EXPECT_TRUE(isNull(Get(artworks.Get(), L"Item", {&eight})));
  EXPECT_EQ(DISP_E_UNKNOWNNAME, Get(app, L"NoSuchMember").hr);
  EXPECT_NE(std::string::npos, Log().find("get tracks:1.ItemByName \"Nobody\" = null\n"));

  // A text the fixture leaves out arrives as a null string; one given empty arrives empty.
  Var two(2L);
  ComPtr<IDispatch> second = Get(tracks.Get(), L"Item", {&two}).Object();
  EXPECT_TRUE(Get(second.Get(), L"Composer").IsNullText());
  CallResult comment = Get(second.Get(), L"Comment");
  EXPECT_TRUE(comment.ok() && !comment.IsNullText() && comment.Text().empty());
  Var five(5L);
  EXPECT_EQ(E_FAIL, Get(Get(tracks.Get(), L"Item", {&five}).Object().Get(), L"Composer").scode);

  // No current track, no current playlist: null; a library source the fixture takes away fails.
  std::wstring bare = WriteTempFile(L"standin-bare.xml", kNothingCurrent);
  ASSERT_EQ(0u, Ctl({L"load", bare}).status);
  for (const wchar_t* m : {L"CurrentTrack", L"CurrentPlaylist"}) EXPECT_TRUE(isNull(Get(app, m))) << m;
  EXPECT_EQ(E_FAIL, Get(app, L"LibrarySource").scode);
  // Objects from a library that was replaced fail instead of reaching the new one.
  EXPECT_EQ(E_FAIL, Get(second.Get(), L"Name").scode);
}

// Play, Stop, BackTrack, and seeking with FastForward, Rewind and Resume, as the player state shows.
TEST_F(StandinCom, TransportAndSeeking) {
  IDispatch* app = app_.Get();
  struct Step {
    const wchar_t* member;
    long state;
  } steps[] = {{L"Play", 1}, {L"FastForward", 2}, {L"Rewind", 3}, {L"Resume", 1}, {L"Stop", 0}, {L"Play", 1}};
  for (const Step& step : steps) {
    ASSERT_TRUE(Call(app, step.member).ok()) << step.member;
    EXPECT_EQ(step.state, Get(app, L"PlayerState").Long()) << step.member;
  }
  ASSERT_TRUE(Call(app, L"NextTrack").ok());
  ASSERT_TRUE(Put(app, L"PlayerPosition", Var(20L)).ok());
  ASSERT_TRUE(Call(app, L"BackTrack").ok());  // into the track: back to its start
  EXPECT_EQ(0, Get(app, L"PlayerPosition").Long());
  EXPECT_EQ(L"Two", Get(Get(app, L"CurrentTrack").Object().Get(), L"Name").Text());
  ASSERT_TRUE(Call(app, L"BackTrack").ok());  // at its start: the track before
  EXPECT_EQ(L"One", Get(Get(app, L"CurrentTrack").Object().Get(), L"Name").Text());
  EXPECT_NE(std::string::npos, State().find("seek=none\n"));
}

// For Each in a script client: every collection hands out an enumerator of its objects.
TEST_F(StandinCom, CollectionsEnumerate) {
  IDispatch* app = app_.Get();
  auto names = [](IDispatch* collection) {
    std::vector<std::wstring> out;
    Var e = std::move(Get(collection, L"_NewEnum").value);
    ComPtr<IEnumVARIANT> items;
    if (e.v.vt != VT_UNKNOWN && e.v.vt != VT_DISPATCH) return out;
    e.v.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(items.GetAddressOf()));
    if (!items) return out;
    for (;;) {
      Var item;
      ULONG got = 0;
      if (items->Next(1, &item.v, &got) != S_OK || got != 1 || item.v.vt != VT_DISPATCH) break;
      CallResult name = Get(item.v.pdispVal, L"Name");
      out.push_back(name.ok() ? name.Text() : std::to_wstring(Get(item.v.pdispVal, L"Format").Long()));
    }
    return out;
  };
  ComPtr<IDispatch> playlists = Get(Get(app, L"LibrarySource").Object().Get(), L"Playlists").Object();
  EXPECT_EQ((std::vector<std::wstring>{L"Library", L"Party Shuffle"}), names(playlists.Get()));
  Var party(L"Party Shuffle");
  ComPtr<IDispatch> quick = Get(playlists.Get(), L"ItemByName", {&party}).Object();
  EXPECT_EQ((std::vector<std::wstring>{L"Seven", L"Six", L"Five"}), names(Get(quick.Get(), L"Tracks").Object().Get()));
  Var four(4L);
  ComPtr<IDispatch> tracks = Get(Get(app, L"CurrentPlaylist").Object().Get(), L"Tracks").Object();
  ComPtr<IDispatch> artworks = Get(Get(tracks.Get(), L"Item", {&four}).Object().Get(), L"Artwork").Object();
  EXPECT_EQ((std::vector<std::wstring>{L"0", L"7"}), names(artworks.Get()));
  // Once every enumerator and object is given back, the player counts nothing held but the app.
  quick.Reset();
  tracks.Reset();
  artworks.Reset();
  playlists.Reset();
  std::string state = State();
  EXPECT_NE(std::string::npos, state.find("held=1\nheld.kinds=app=1\n")) << state;
}

// A track removed from the library: event 1 names it, collections no longer list it, and an
// object of it answers with the player's own "object deleted" error.
TEST_F(StandinCom, DeletedTrackAnswersObjectDeleted) {
  EventSink sink;
  ASSERT_TRUE(sink.Advise(app_.Get()));
  ComPtr<IDispatch> tracks = Get(Get(app_.Get(), L"CurrentPlaylist").Object().Get(), L"Tracks").Object();
  Var two(2L);
  ComPtr<IDispatch> second = Get(tracks.Get(), L"Item", {&two}).Object();
  ASSERT_EQ(0u, Ctl({L"delete", L"2"}).status);
  ASSERT_TRUE(sink.WaitFor(1));
  EXPECT_EQ((std::vector<DISPID>{1}), sink.events);
  EXPECT_EQ((std::vector<long>{2}), sink.deletedTracks);
  CallResult name = Get(second.Get(), L"Name");
  EXPECT_EQ(DISP_E_EXCEPTION, name.hr);
  EXPECT_EQ(static_cast<HRESULT>(0xA0040202), name.scode);
  EXPECT_EQ(6, Get(tracks.Get(), L"Count").Long());
  EXPECT_EQ(L"Three", Get(Get(tracks.Get(), L"Item", {&two}).Object().Get(), L"Name").Text());
  EXPECT_EQ(1u, Ctl({L"delete", L"2"}).status);  // already gone
  sink.Unadvise();
}

// A modal dialog: 6, calls refused while it is up, then 7; a hang is announced the same way.
TEST_F(StandinCom, ModalDialogDisablesCallsBetweenSixAndSeven) {
  EventSink sink;
  ASSERT_TRUE(sink.Advise(app_.Get()));
  IDispatch* app = app_.Get();
  ASSERT_EQ(0u, Ctl({L"modal", L"1500"}).status);
  ASSERT_TRUE(sink.WaitFor(1));
  EXPECT_EQ(RPC_E_CALL_REJECTED, Get(app, L"SoundVolume").hr);
  EXPECT_NE(std::string::npos, State().find("calls=refused\n"));
  ASSERT_TRUE(sink.WaitFor(2, 5000));
  EXPECT_EQ(50, Get(app, L"SoundVolume").Long());
  ASSERT_EQ(0u, Ctl({L"block", L"300"}).status);
  ASSERT_TRUE(sink.WaitFor(4, 5000));
  EXPECT_EQ((std::vector<DISPID>{6, 7, 6, 7}), sink.events);
  sink.Unadvise();
}

// A user's quit while a client still holds an object: the player waits, then warns and keeps
// the count of what was held; the user may keep it running.
TEST_F(StandinCom, UserQuitWarnsWhileObjectsAreHeld) {
  ComPtr<IDispatch> held = Get(app_.Get(), L"CurrentTrack").Object();
  ASSERT_TRUE(held);
  ASSERT_EQ(0u, Ctl({L"quit"}).status);
  std::string state;
  ASSERT_TRUE(PumpUntil([&] { return (state = State()).find("quit=warning\n") != std::string::npos; }, 9000)) << state;
  EXPECT_NE(std::string::npos, state.find("quit.held=2\n")) << state << Log();  // the app and the track
  EXPECT_NE(std::string::npos, Log().find("quit held=2 app=1 track=1\n"));
  HWND warning = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (warning = FindWindowW(L"#32770", L"iTunes")) != nullptr; }, 3000));
  EXPECT_TRUE(IsWindowVisible(warning));
  PostMessageW(warning, WM_COMMAND, IDNO, 0);  // don't quit
  ASSERT_TRUE(PumpUntil([&] { return State().find("quit=none\n") != std::string::npos; }, 3000));
  EXPECT_EQ(L"One", Get(held.Get(), L"Name").Text());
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

// Packaged, the player writes a new file under AppData (the temp folder counts as part of it) into
// its private folder, and a file that exists in place, as Windows has a packaged app do.
TEST_F(StandinCom, PackagedSavesNewFilesIntoItsPrivateFolderAndExistingOnesInPlace) {
  Var one(1L);
  ComPtr<IDispatch> tracks = Get(Get(app_.Get(), L"CurrentPlaylist").Object().Get(), L"Tracks").Object();
  ComPtr<IDispatch> art =
      Get(Get(Get(tracks.Get(), L"Item", {&one}).Object().Get(), L"Artwork").Object().Get(), L"Item", {&one}).Object();
  ASSERT_TRUE(art);
  const std::wstring path = TempPath(L"standin-packaged.jpg");
  const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
  const std::string state = Ctl({L"state"}).out;
  const size_t at = state.find("packaged.root=");
  ASSERT_NE(std::string::npos, at);
  std::string rootText = state.substr(at + 14, state.find('\n', at) - at - 14);
  if (!rootText.empty() && rootText.back() == '\r') rootText.pop_back();
  const std::wstring root(rootText.begin(), rootText.end());  // the prefix's folders: ASCII
  const std::wstring redirected = root + L"\\Local\\Temp\\" + name;
  const auto size = [](const std::wstring& file) -> long {
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data) ? static_cast<long>(data.nFileSizeLow) : -1;
  };
  DeleteFileW(path.c_str());
  DeleteFileW(redirected.c_str());
  ASSERT_EQ(0u, Ctl({L"packaged", L"on"}).status);

  Var p(path.c_str());
  ASSERT_TRUE(Call(art.Get(), L"SaveArtworkToFile", {&p}).ok());
  EXPECT_EQ(-1, size(path)) << "a new file was written where it was asked for";
  EXPECT_GT(size(redirected), 0) << "the new file is not in the private folder";

  DeleteFileW(redirected.c_str());
  HANDLE empty = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, empty);
  CloseHandle(empty);
  ASSERT_TRUE(Call(art.Get(), L"SaveArtworkToFile", {&p}).ok());
  EXPECT_GT(size(path), 0) << "the file that existed was not written in place";
  EXPECT_EQ(-1, size(redirected));

  ASSERT_EQ(0u, Ctl({L"packaged", L"off"}).status);
  DeleteFileW(path.c_str());
  ASSERT_TRUE(Call(art.Get(), L"SaveArtworkToFile", {&p}).ok());
  EXPECT_GT(size(path), 0) << "not packaged, a new file goes where it was asked for";
  DeleteFileW(path.c_str());
}

TEST_F(StandinCom, EventsReachTheSinkInOrder) {
  EventSink sink;
  ASSERT_TRUE(sink.Advise(app_.Get()));
  IDispatch* app = app_.Get();
  ASSERT_TRUE(Call(app, L"PlayPause").ok());            // starts: 2
  ASSERT_TRUE(Call(app, L"NextTrack").ok());            // the old track stops, the new one plays: 3, 2
  ASSERT_TRUE(Put(app, L"SoundVolume", Var(70L)).ok());  // 10
  ASSERT_TRUE(Put(app, L"SoundVolume", Var(70L)).ok());  // unchanged: nothing
  ASSERT_TRUE(Call(app, L"Pause").ok());                // 3
  ASSERT_TRUE(sink.WaitFor(5));
  // The user's actions through the control channel fire the same events.
  ASSERT_EQ(0u, Ctl({L"play"}).status);
  ASSERT_EQ(0u, Ctl({L"next"}).status);
  ASSERT_EQ(0u, Ctl({L"volume", L"20"}).status);
  ASSERT_TRUE(sink.WaitFor(9));
  // A rating written to the playing track is a database change and a change of the playing
  // track's information; an edit of another track only the first.
  ASSERT_TRUE(Put(Get(app, L"CurrentTrack").Object().Get(), L"Rating", Var(60L)).ok());
  ASSERT_TRUE(sink.WaitFor(11));
  ASSERT_EQ(0u, Ctl({L"edit", L"1", L"genre", L"Pop"}).status);
  ASSERT_TRUE(sink.WaitFor(12));
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ((std::vector<DISPID>{2, 3, 2, 10, 3, 2, 3, 2, 10, 1, 4, 1}), sink.events);
  EXPECT_EQ((std::vector<long>{70, 20}), sink.volumes);
  EXPECT_EQ((std::vector<std::wstring>{L"One", L"One", L"Two", L"Two", L"Two", L"Two", L"Three", L"Three"}),
            sink.trackNames);
  ASSERT_EQ(2u, sink.changedTracks.size());
  EXPECT_EQ(3, sink.changedTracks[0]);  // the track's id, in the third column of its row
  EXPECT_EQ(1, sink.changedTracks[1]);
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

// Runs last: the player ends. A client that lets go of everything inside event 9 lets the player
// quit at once, without the wait.
TEST_F(StandinCom, ZUserQuitFiresNineThenEightThenExits) {
  EventSink sink;
  ASSERT_TRUE(sink.Advise(app_.Get()));
  ComPtr<IDispatch> track = Get(app_.Get(), L"CurrentTrack").Object();
  sink.onEvent = [&](DISPID id) {
    if (id != 9) return;
    sink.Unadvise();
    track.Reset();
    app_.Reset();
  };
  DWORD pid = 0;
  GetWindowThreadProcessId(PlayerWindow(), &pid);
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  ASSERT_TRUE(process);
  const DWORD start = GetTickCount();
  ASSERT_EQ(0u, Ctl({L"quit"}).status);
  EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }, 8000));
  EXPECT_LT(GetTickCount() - start, 3000u);
  CloseHandle(process);
  EXPECT_EQ((std::vector<DISPID>{9}), sink.events);  // unadvised inside 9: 8 goes to no one
}

// After the player has quit: a start by path and a start by COM at the same moment end with one
// player, which the COM client reaches.
TEST_F(StandinCom, ZzStartByPathAndByComAtOnceMakeOnePlayer) {
  DWORD pid = 0;
  GetWindowThreadProcessId(PlayerWindow(), &pid);
  HANDLE previous = OpenProcess(SYNCHRONIZE, FALSE, pid);
  app_.Reset();
  Ctl({L"quit"});
  ASSERT_TRUE(PumpUntil([&] { return !previous || WaitForSingleObject(previous, 0) == WAIT_OBJECT_0; }, 10000));
  if (previous) CloseHandle(previous);
  STARTUPINFOW si{};
  si.cb = sizeof si;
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
  app.Reset();
  ASSERT_EQ(0u, Ctl({L"quit"}).status);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 10000));  // the one started by path
  CloseHandle(pi.hProcess);
}

}  // namespace
}  // namespace standin_test
