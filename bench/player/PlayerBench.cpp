// How long a track change takes to reach the screen: from the stand-in player firing its
// track-change event to the OSD picture applied on a display that is up, through the player
// bridge and its OSD, next to a bare client in the same run that makes the calls of the refresh
// as first written (snapshot with the current track and every field, tags, window title, art
// export with the current track asked for again and each artwork's format, then the picture)
// with raw IDispatch (DISPIDs looked up once) from a sink of its own, and draws and applies the
// same picture on a layered window of its own; and next to a raw client that makes exactly the
// bridge's calls, in its order, from the same threads and on the same display (the baseline of
// the targets). Then, for a hidden display with the default fades
// (the usual case), the time to its first visible frame and to full opacity.
// The player is told to change track through its control channel; it fires the event from its
// message loop right after answering, so the clock starts when the answer is in.
// Usage: bench-player [--smoke] [--trace] (a few rounds only, to see that it runs; the calls of one
// more track change of the bridge, on one clock with the player's log).
#include <windows.h>
#include <ocidl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "render/DrawOsd.h"
#include "agent/osd/LayeredPicture.h"
#include "render/OsdFade.h"
#include "agent/osd/OsdWindow.h"
#include "agent/osd/PositionOsd.h"
#include "agent/osd/WorkArea.h"
#include "agent/player/ArtFileName.h"
#include "agent/player/CITunesCOM.h"
#include "agent/shell/BridgeDisplayOnOsd.h"
#include "render/ExpandTemplate.h"
#include "agent/player/Tags.h"
#include "agent/player/TrackReadings.h"
#include "bench/BaselineWindow.h"
#include "bench/BenchProcess.h"
#include "bench/BenchStages.h"
#include "bench/BenchTiming.h"
#include "bench/MessagePump.h"
#include "bench/StackEventSink.h"
#include "bench/StandinPlayer.h"
#include "common/win/GdiHandles.h"
#include "common/win/GdiplusSession.h"
#include "tools/itunes-standin/ControlChannel.h"
#include "tools/itunes-standin/TimedCalls.h"

namespace plk {
namespace {

// --- the bare client ------------------------------------------------------------------------

struct RawVariant {
  VARIANT v;
  RawVariant() { VariantInit(&v); }
  ~RawVariant() { VariantClear(&v); }
  RawVariant(const RawVariant&) = delete;
  RawVariant& operator=(const RawVariant&) = delete;
};

// What both clients below share: the player asked for as the bridge asks for it (its IDispatch),
// DISPIDs looked up once by name, raw reads, and the sink of the player's events.
class EventClient : public StackEventSink {
 public:
  void Advise(bool on) {
    if (on) StackEventSink::Advise(app_);
    else if (Unadvise()) Unadvised();
  }
  void Stop() {
    Advise(false);
    if (app_) app_->Release();
    app_ = nullptr;
    if (!artPath_.empty()) DeleteFileW(artPath_.c_str());
  }

 protected:
  // What a client lets go of once the player's events no longer come.
  virtual void Unadvised() {}

  bool Connect() {
    return SUCCEEDED(CoCreateInstance(kCLSID_iTunesApp, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                      reinterpret_cast<void**>(&app_)));
  }
  DISPID Id(IDispatch* object, const wchar_t* name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    ids_[name] = id;
    return id;
  }
  static HRESULT Get(IDispatch* object, DISPID id, VARIANT* result, VARIANT* arg = nullptr) {
    DISPPARAMS params{arg, nullptr, arg ? 1u : 0u, 0};
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET | DISPATCH_METHOD, &params, result,
                          nullptr, nullptr);
  }
  static IDispatch* GetObject(IDispatch* object, DISPID id, VARIANT* arg = nullptr) {
    RawVariant v;
    if (FAILED(Get(object, id, &v.v, arg)) || v.v.vt != VT_DISPATCH || !v.v.pdispVal) return nullptr;
    IDispatch* result = v.v.pdispVal;
    result->AddRef();
    return result;
  }
  // The collection's item at the (1-based) index.
  static IDispatch* Item(IDispatch* collection, DISPID item, long index) {
    RawVariant at;
    at.v.vt = VT_I4;
    at.v.lVal = index;
    return GetObject(collection, item, &at.v);
  }
  std::optional<std::wstring> Text(IDispatch* object, const wchar_t* name) {
    RawVariant v;
    if (FAILED(Get(object, ids_[name], &v.v)) || v.v.vt != VT_BSTR || !v.v.bstrVal) return std::nullopt;
    return std::wstring(v.v.bstrVal, SysStringLen(v.v.bstrVal));
  }
  std::optional<int32_t> Number(IDispatch* object, const wchar_t* name) {
    RawVariant v;
    if (FAILED(Get(object, ids_[name], &v.v)) || v.v.vt != VT_I4) return std::nullopt;
    return v.v.lVal;
  }
  bool SaveArtwork(IDispatch* artwork, const std::wstring& path) {
    RawVariant file;
    file.v.vt = VT_BSTR;
    file.v.bstrVal = SysAllocString(path.c_str());
    DISPPARAMS params{&file.v, nullptr, 1, 0};
    RawVariant ignored;
    return SUCCEEDED(artwork->Invoke(ids_[L"SaveArtworkToFile"], IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                     &params, &ignored.v, nullptr, nullptr));
  }

  IDispatch* app_ = nullptr;
  std::map<std::wstring, DISPID> ids_;
  std::wstring artPath_;  // the art file written last
};

class BareClient final : public EventClient {
 public:
  BareClient(const Settings& settings, HWND window) : settings_(settings), window_(window) {}

  bool Start() {
    if (!Connect()) return false;
    // The DISPIDs, once, from a sample of every object the refresh meets.
    stateId_ = Id(app_, L"PlayerState");
    IDispatch* track = GetObject(app_, Id(app_, L"CurrentTrack"));
    if (!track) return false;
    for (const wchar_t* name : {L"Artist", L"Name", L"Album", L"Comment", L"Grouping", L"Composer", L"Rating",
                                L"TrackCount", L"Duration", L"BitRate", L"TrackNumber", L"Artwork"})
      Id(track, name);
    IDispatch* artworks = GetObject(track, ids_[L"Artwork"]);
    if (artworks) {
      countId_ = Id(artworks, L"Count");
      itemId_ = Id(artworks, L"Item");
      if (IDispatch* artwork = Item(artworks, itemId_, 1)) {
        Id(artwork, L"Format");
        Id(artwork, L"SaveArtworkToFile");
        artwork->Release();
      }
      artworks->Release();
    }
    track->Release();
    return countId_ != DISPID_UNKNOWN;
  }

  double doneAt = 0;
  double appliedAt = 0;

  void PlayerState() {
    RawVariant state;
    Get(app_, stateId_, &state.v);
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id == kOnPlayerPlayingTrackChangedEvent || id == kOnPlayerPlayEvent) {
      Refresh();
      doneAt = NowMs();
    }
    return S_OK;
  }

 private:
  void Refresh() {
    const double t0 = NowMs();
    // The snapshot.
    if (IDispatch* track = GetObject(app_, ids_[L"CurrentTrack"])) {
      TrackReadings r;
      r.artist = Text(track, L"Artist");
      r.name = Text(track, L"Name");
      r.album = Text(track, L"Album");
      r.tagText = Text(track, L"Comment");
      r.composer = Text(track, L"Composer");
      r.rating = Number(track, L"Rating");
      r.trackCount = Number(track, L"TrackCount");
      r.duration = Number(track, L"Duration");
      r.bitRate = Number(track, L"BitRate");
      r.trackNumber = Number(track, L"TrackNumber");
      track->Release();
      snapshot_ = SnapshotFromReadings(r, settings_.OSDShowMissingTags);
      ParseTags(snapshot_.tagText, tags_);
    }
    const double t1 = NowMs();
    // iTunes' title.
    std::wstring title = settings_.iTunesTitle;
    ExpandTemplate(title, snapshot_);
    if (const HWND player = FindWindowW(L"iTunes", nullptr)) SetWindowTextW(player, title.c_str());
    const double t2 = NowMs();
    // The art.
    if (!artPath_.empty()) DeleteFileW(artPath_.c_str());
    artPath_.clear();
    wchar_t folder[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, folder);
    if (IDispatch* track = GetObject(app_, ids_[L"CurrentTrack"])) {
      if (IDispatch* artworks = GetObject(track, ids_[L"Artwork"])) {
        RawVariant count;
        if (SUCCEEDED(Get(artworks, countId_, &count.v)) && count.v.vt == VT_I4) {
          for (long i = 1; i <= count.v.lVal; ++i) {
            IDispatch* artwork = Item(artworks, itemId_, i);
            if (!artwork) continue;
            RawVariant format;
            if (SUCCEEDED(Get(artwork, ids_[L"Format"], &format.v)) && format.v.vt == VT_I4) {
              const std::wstring path = std::wstring(folder) + L"plk_bench_" + ArtFileName(format.v.lVal);
              if (SaveArtwork(artwork, path)) artPath_ = path;
            }
            artwork->Release();
          }
        }
        artworks->Release();
      }
      track->Release();
    }
    const double t3 = NowMs();
    // The picture.
    std::wstring text = settings_.OSDFormat;
    ExpandTemplate(text, snapshot_);
    const WindowDC dc(window_);
    const OsdPicture picture = DrawOsd(settings_, text, true, artPath_, dc.get());
    if (!picture.bitmap) return;
    const PixelPoint at = PositionOsd(WorkArea(settings_.OSDMonitor), picture.layout.width, picture.layout.height,
                                      settings_.OSDHoriz, settings_.OSDVert);
    const double t4 = NowMs();
    const LayeredPicture layered(*picture.bitmap);
    layered.Apply(window_, POINT{at.x, at.y}, OpacityByte(AppliedOpacity(settings_.OSDAlpha)));
    const double t5 = NowMs();
    appliedAt = t5;
    const double phase[] = {t1 - t0, t2 - t1, t3 - t2, t4 - t3, t5 - t4};
    for (int i = 0; i < 5; ++i) phases[i].push_back(phase[i]);
  }

 public:
  // Snapshot, window title, art export, draw, apply.
  std::vector<double> phases[5];

 private:
  Settings settings_;
  HWND window_;
  DISPID countId_ = DISPID_UNKNOWN, itemId_ = DISPID_UNKNOWN, stateId_ = DISPID_UNKNOWN;
  TrackSnapshot snapshot_;
  std::vector<std::wstring> tags_;
};

// The raw client: exactly the bridge's calls for a track change, in its order, from the same
// thread arrangement (the events on this thread, the picture drawn here and applied by the same
// display's thread): the stop event's track kept and let go of during the next change's reads,
// the play event's track read (its database id, as the bridge reads it when it has a track read
// ahead, Artist, Name, Album, Comment, Rating), its artworks (Count, the
// last Item, SaveArtworkToFile under the format seen last), the picture, then the artwork's
// Format, iTunes' title and the last file deleted. DISPIDs looked up once, no error handling.
class RawClient final : public EventClient {
 public:
  RawClient(const Settings& settings, OsdWindow& osd) : settings_(settings), osd_(osd) {}

  bool Start() {
    if (!Connect()) return false;
    IDispatch* track = GetObject(app_, Id(app_, L"CurrentTrack"));
    if (!track) return false;
    for (const wchar_t* name : {L"TrackDatabaseID", L"Artist", L"Name", L"Album", L"Comment", L"Rating", L"Artwork"})
      Id(track, name);
    IDispatch* artworks = GetObject(track, ids_[L"Artwork"]);
    track->Release();
    if (!artworks) return false;
    Id(artworks, L"Count");
    Id(artworks, L"Item");
    IDispatch* artwork = Item(artworks, ids_[L"Item"], 1);
    artworks->Release();
    if (!artwork) return false;
    Id(artwork, L"Format");
    Id(artwork, L"SaveArtworkToFile");
    RawVariant format;
    Get(artwork, ids_[L"Format"], &format.v);
    format_ = format.v.vt == VT_I4 ? format.v.lVal : 0;
    artwork->Release();
    wchar_t folder[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, folder);
    folder_ = folder;
    player_ = FindWindowW(L"iTunes", nullptr);
    return true;
  }

  double doneAt = 0;

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    // As the bridge: every object an event brings is kept and let go of with a later call.
    IDispatch* track = nullptr;
    for (UINT i = 0; params && i < params->cArgs; ++i)
      if (params->rgvarg[i].vt == VT_DISPATCH && params->rgvarg[i].pdispVal) {
        params->rgvarg[i].pdispVal->AddRef();
        kept_.push_back(params->rgvarg[i].pdispVal);
        track = params->rgvarg[i].pdispVal;
      }
    if ((id == kOnPlayerPlayingTrackChangedEvent || id == kOnPlayerPlayEvent) && track) {
      Refresh(track);
      doneAt = NowMs();
    }
    return S_OK;
  }

 private:
  void Unadvised() override { LetGoOfKept(); }
  void LetGoOfKept(IDispatch* except = nullptr) {
    std::vector<IDispatch*> still;
    for (IDispatch* object : kept_)
      if (object == except) still.push_back(object);
      else object->Release();
    kept_.swap(still);
  }

  void Refresh(IDispatch* track) {
    // The bridge's one identity read of a track it has read ahead.
    {
      RawVariant id;
      Get(track, ids_[L"TrackDatabaseID"], &id.v);
    }
    LetGoOfKept(track);  // the bridge's release rides on its next call
    TrackReadings r;
    r.artist = Text(track, L"Artist");
    r.name = Text(track, L"Name");
    r.album = Text(track, L"Album");
    r.tagText = Text(track, L"Comment");
    r.rating = Number(track, L"Rating");
    snapshot_ = SnapshotFromReadings(r, settings_.OSDShowMissingTags);
    ParseTags(snapshot_.tagText, tags_);
    const std::wstring lastArt = artPath_;
    artPath_.clear();
    IDispatch* written = nullptr;
    IDispatch* artworks = GetObject(track, ids_[L"Artwork"]);
    if (artworks) {
      RawVariant count;
      if (SUCCEEDED(Get(artworks, ids_[L"Count"], &count.v)) && count.v.vt == VT_I4 && count.v.lVal > 0) {
        if (IDispatch* artwork = Item(artworks, ids_[L"Item"], count.v.lVal)) {
          const std::wstring path = folder_ + ArtFileName(format_);
          if (SaveArtwork(artwork, path)) {
            artPath_ = path;
            written = artwork;
          } else {
            artwork->Release();
          }
        }
      }
    }
    std::wstring text = settings_.OSDFormat;
    ExpandTemplate(text, snapshot_);
    osd_.Show(text, true, artPath_);
    if (written) {
      RawVariant format;
      Get(written, ids_[L"Format"], &format.v);
      written->Release();
    }
    if (artworks) artworks->Release();
    std::wstring title = settings_.iTunesTitle;
    ExpandTemplate(title, snapshot_);
    DWORD_PTR ignored = 0;
    if (player_)
      SendMessageTimeoutW(player_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()), SMTO_ABORTIFHUNG, 2000,
                          &ignored);
    if (!lastArt.empty() && lastArt != artPath_) DeleteFileW(lastArt.c_str());
  }

  Settings settings_;
  OsdWindow& osd_;
  HWND player_ = nullptr;
  std::vector<IDispatch*> kept_;
  int32_t format_ = 0;
  std::wstring folder_;
  TrackSnapshot snapshot_;
  std::vector<std::wstring> tags_;
};

// --- the run ----------------------------------------------------------------------------------

int Run(bool smoke, bool traceRound, BenchStages& stages) {
  stages.Begin("the COM apartment, GDI+ and the display window on its thread", 20000);
  CITunesCOM bridge;  // first: it makes this thread the COM apartment
  GdiplusSession gdiplus;
  OsdWindow osd;
  osd.StartThread(true);
  if (!osd.WaitForWindow(5000)) {
    std::fprintf(stderr, "bench-player: the display window did not appear\n");
    return 1;
  }
  Settings settings;
  SetDefaultSettings(settings);
  osd.SetSettings(settings);
  bridge.UseSettings(settings);
  bridge.ShowOn(BridgeDisplayOnOsd(osd));

  standin::ControlChannel player;
  if (!ConnectToPlayingStandin(bridge, player, stages)) {
    std::fprintf(stderr, "bench-player: no stand-in player to connect to\n");
    return 1;
  }
  PumpFor(300);

  stages.Begin("the bare client's connection to the player and its DISPIDs", 45000);
  const HWND bareWindow = CreateBaselineWindow();
  ShowWindow(bareWindow, SW_SHOWNA);
  BareClient bare(settings, bareWindow);
  if (!bare.Start()) {
    std::fprintf(stderr, "bench-player: the bare client could not reach the player\n");
    return 1;
  }
  stages.Begin("the raw client's connection to the player and its DISPIDs", 45000);
  RawClient raw(settings, osd);
  if (!raw.Start()) {
    std::fprintf(stderr, "bench-player: the raw client could not reach the player\n");
    return 1;
  }

  // What the bridge's display puts on the screen, as it happens (on the OSD thread).
  struct Applied {
    std::atomic<double> first{0}, visible{0}, full{0};
    BYTE fullOpacity = 0;
    void Reset() { first = visible = full = 0; }
  } applied;
  applied.fullOpacity = OpacityByte(AppliedOpacity(settings.OSDAlpha));
  osd.OnPictureApplied(
      [](void* context, BYTE opacity) {
        auto& a = *static_cast<Applied*>(context);
        const double now = NowMs();
        if (a.first == 0) a.first = now;
        if (opacity > 0 && a.visible == 0) a.visible = now;
        if (opacity >= a.fullOpacity && a.full == 0) a.full = now;
      },
      &applied);

  const int warmUp = smoke ? 1 : 5;
  const int perBlock = smoke ? 3 : 25;
  const int blocks = smoke ? 1 : 4;
  std::vector<double> viaBridge, viaBare, viaRaw, bridgeDispatch, bareDispatch, rawDispatch;
  std::vector<double> viaBridgeOther, viaRawOther;
  int misses = 0, notReady = 0;
  // A round waits at most 5 s for its track change and pumps about 0.1 s besides.
  const DWORD blockLimitMs = static_cast<DWORD>(warmUp + perBlock) * 12000 + 20000;
  for (int block = 0; block < blocks; ++block) {
    // The bridge, alone on the player's events, its display up for the whole block: a skip to
    // the next track (read ahead: waited for) and one back (another track), in turn.
    stages.Begin("track changes through the bridge, block " + std::to_string(block + 1), blockLimitMs);
    bridge.Connect(false);
    PumpFor(100);
    for (int i = 0; i < warmUp + perBlock; ++i) {
      for (const bool forward : {true, false}) {
        osd.ForgetLastText();
        const std::wstring before = bridge.Snapshot().name;
        PumpFor(60);  // the last fade-in step is done
        if (forward && !PumpUntil([&] { return bridge.NextTrackReady(); }, 2000)) ++notReady;
        applied.Reset();
        player.Send(forward ? L"next" : L"prev");
        const double start = NowMs();
        const double done = PumpUntil([&] { return bridge.Snapshot().name != before; }, 5000);
        if (!done || applied.first == 0) ++misses;
        else if (i >= warmUp) {
          (forward ? viaBridge : viaBridgeOther).push_back(applied.first - start);
          if (forward) bridgeDispatch.push_back(done - start);
        }
      }
    }
    bridge.Disconnect();

    // The bare client, alone likewise.
    stages.Begin("track changes through the bare client, block " + std::to_string(block + 1), blockLimitMs);
    bare.Advise(true);
    PumpFor(100);
    for (int i = 0; i < warmUp + perBlock; ++i) {
      bare.doneAt = bare.appliedAt = 0;
      player.Send(L"next");
      const double start = NowMs();
      const double done = PumpUntil([&] { return bare.doneAt != 0; }, 5000);
      if (!done) ++misses;
      else if (i >= warmUp) {
        viaBare.push_back(bare.appliedAt - start);
        bareDispatch.push_back(done - start);
      }
    }
    bare.Advise(false);

    // The raw client, alone likewise, on the bridge's display, the same skips in turn.
    stages.Begin("track changes through the raw client, block " + std::to_string(block + 1), blockLimitMs);
    raw.Advise(true);
    PumpFor(100);
    for (int i = 0; i < warmUp + perBlock; ++i) {
      for (const bool forward : {true, false}) {
        osd.ForgetLastText();
        PumpFor(60);
        raw.doneAt = 0;
        applied.Reset();
        player.Send(forward ? L"next" : L"prev");
        const double start = NowMs();
        const double done = PumpUntil([&] { return raw.doneAt != 0; }, 5000);
        if (!done || applied.first == 0) ++misses;
        else if (i >= warmUp) {
          (forward ? viaRaw : viaRawOther).push_back(applied.first - start);
          if (forward) rawDispatch.push_back(done - start);
        }
      }
    }
    raw.Advise(false);
  }

  // A hidden display with the default fades: the track change to its first visible frame and to
  // full opacity. A short display time lets it hide again between two rounds.
  std::vector<double> toVisible, toVisibleNext, toFull;
  const int hiddenRounds = smoke ? 4 : 204;
  stages.Begin("track changes on a hidden display, to its first visible frame and full opacity",
               static_cast<DWORD>(hiddenRounds) * 11000 + 20000);
  {
    Settings quick = settings;
    quick.InfoShowTime = 10;
    osd.SetSettings(quick);
    bridge.UseSettings(quick);
    bridge.Connect(false);
    const HWND display = osd.Window();
    for (int i = 0; i < hiddenRounds; ++i) {
      osd.ForgetLastText();
      PumpUntil([&] { return !IsWindowVisible(display) && osd.FadeLevel() == 0; }, 5000);
      // In turn the next track (read ahead) and the one before (not).
      const bool forward = i % 2 == 0;
      if (forward) PumpUntil([&] { return bridge.NextTrackReady(); }, 2000);
      applied.Reset();
      player.Send(forward ? L"next" : L"prev");
      const double start = NowMs();
      if (!PumpUntil([&] { return applied.full != 0; }, 5000) || applied.visible == 0) {
        ++misses;
        continue;
      }
      if (i < 2) continue;  // warm-up
      (forward ? toVisibleNext : toVisible).push_back(applied.visible - start);
      toFull.push_back(applied.full - start);
    }
    bridge.Disconnect();
    osd.SetSettings(settings);
    bridge.UseSettings(settings);
  }
  // One more track change of the bridge, its calls as the player logs them, on the same clock.
  std::vector<std::wstring> trace;
  if (traceRound) {
    stages.Begin("one traced track change of the bridge", 40000);
    bridge.Connect(false);
    PumpFor(300);
    osd.ForgetLastText();
    player.Send(L"log clear");
    applied.Reset();
    const std::wstring before = bridge.Snapshot().name;
    const double start = NowMs();
    player.Send(L"next");
    const double answered = NowMs();
    PumpUntil([&] { return bridge.Snapshot().name != before; }, 5000);
    const double dispatched = NowMs();
    PumpFor(100);
    player.Send(L"log times");
    const std::wstring log = player.Answer();
    bridge.Disconnect();
    wchar_t line[160];
    swprintf(line, 160, L"%8.2f  control request sent", 0.0);
    trace.push_back(line);
    swprintf(line, 160, L"%8.2f  control answered", answered - start);
    trace.push_back(line);
    for (const standin::TimedCall& call : standin::ReadTimedCalls(log)) {
      swprintf(line, 160, L"%8.2f  player: %.120ls", call.arrivedMs - start, call.line.c_str());
      trace.push_back(line);
    }
    swprintf(line, 160, L"%8.2f  picture applied", applied.first - start);
    trace.push_back(line);
    swprintf(line, 160, L"%8.2f  event's dispatch returned", dispatched - start);
    trace.push_back(line);
    std::sort(trace.begin(), trace.end(), [](const std::wstring& a, const std::wstring& b) {
      return _wtof(a.c_str()) < _wtof(b.c_str());
    });
  }
  osd.OnPictureApplied(nullptr, nullptr);

  // What one round trip to the player costs here, by name through the typed layer and raw.
  std::vector<double> typedCall, rawCall;
  stages.Begin("property reads through the typed layer and raw", 30000);
  bridge.Connect(false);
  for (int i = 0; i < (smoke ? 5 : 200); ++i) {
    double t = NowMs();
    bridge.ITunes().PlayerState();
    typedCall.push_back(NowMs() - t);
    t = NowMs();
    bare.PlayerState();
    rawCall.push_back(NowMs() - t);
  }
  stages.Begin("letting go of the player and ending the display's thread", 30000);
  bridge.Disconnect();
  bare.Stop();
  raw.Stop();
  osd.StopThread();
  DestroyWindow(bareWindow);

  if (viaBridge.empty() || viaBare.empty() || viaRaw.empty() || viaBridgeOther.empty() || viaRawOther.empty() ||
      toVisible.empty() || toVisibleNext.empty()) {
    std::fprintf(stderr, "bench-player: no track change reached a client (%d missed)\n", misses);
    return 1;
  }
  const double bridgeMedian = Median(viaBridge), bareMedian = Median(viaBare), rawMedian = Median(viaRaw);
  const double ratio = bridgeMedian / rawMedian;
  const double otherRatio = Median(viaBridgeOther) / Median(viaRawOther);
  std::printf("track change -> OSD picture applied (display up), demo library, %zu rounds each, ms\n",
              viaBridge.size());
  std::printf("  to the next track (read ahead by the bridge):\n");
  std::printf("    player bridge + OsdWindow:    %s\n", MedianAndRange(viaBridge).c_str());
  std::printf("    raw client, the same calls:   %s\n", MedianAndRange(viaRaw).c_str());
  std::printf("    ratio to the raw client:      %.2f\n", ratio);
  std::printf("  back to the track before (another track):\n");
  std::printf("    player bridge + OsdWindow:    %s\n", MedianAndRange(viaBridgeOther).c_str());
  std::printf("    raw client, the same calls:   %s\n", MedianAndRange(viaRawOther).c_str());
  std::printf("    ratio to the raw client:      %.2f\n", otherRatio);
  std::printf("  bare client as first written (next): %s, the bridge's ratio to it %.2f\n",
              MedianAndRange(viaBare).c_str(), bridgeMedian / bareMedian);
  std::printf("  event's dispatch returned (next): bridge %s, raw %s, bare %s\n", MedianAndRange(bridgeDispatch).c_str(),
              MedianAndRange(rawDispatch).c_str(), MedianAndRange(bareDispatch).c_str());
  if (notReady) std::printf("  next track not read ahead in 2 s: %d times\n", notReady);
  std::printf("  bare client by step (medians):  snapshot %.2f, title %.2f, art export %.2f, draw %.2f, apply %.2f ms\n",
              Median(bare.phases[0]), Median(bare.phases[1]), Median(bare.phases[2]), Median(bare.phases[3]),
              Median(bare.phases[4]));
  std::printf("track change -> hidden display (default fades), %zu rounds, ms\n", toVisible.size());
  std::printf("  first visible frame, another track: %s\n", MedianAndRange(toVisible).c_str());
  std::printf("  first visible frame, next track:    %s\n", MedianAndRange(toVisibleNext).c_str());
  std::printf("  full opacity:                   %s\n", MedianAndRange(toFull).c_str());
  std::printf("  one property read (round trip): typed layer %.2f ms, raw %.2f ms (medians)\n", Median(typedCall),
              Median(rawCall));
  if (misses) std::printf("  track changes not seen:         %d\n", misses);
  if (!trace.empty()) std::printf("one track change of the bridge, ms from the request:\n");
  for (const std::wstring& line : trace) std::printf("  %ls\n", line.c_str());
  const double visible = Median(toVisible);
  std::printf("  targets: next track <= 16.7 ms and <= 0.5x the raw client: %s; another track <= 1.0x: %s; "
              "first visible frame <= 16.7 ms: %s\n",
              bridgeMedian <= 16.7 && ratio <= 0.5 ? "met" : "missed", otherRatio <= 1.0 ? "met" : "missed",
              visible <= 16.7 ? "met" : "missed");
  stages.Begin("leaving COM and GDI+", 30000);
  return 0;
}

}  // namespace
}  // namespace plk

int main(int argc, char** argv) {
  bool smoke = false, trace = false;
  for (int i = 1; i < argc; ++i) {
    smoke = smoke || std::strcmp(argv[i], "--smoke") == 0;
    trace = trace || std::strcmp(argv[i], "--trace") == 0;
  }
  plk::BenchStages stages("bench-player", smoke);
  stages.DescribeOnTimeout(plk::DescribePlayerWindows);
  stages.Exit(plk::Run(smoke, trace, stages));
}
