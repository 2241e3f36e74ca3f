#include "agent/media/MediaSessionSource.h"

#include <roapi.h>
#include <winstring.h>

#include <atomic>
#include <cstdio>
#include <utility>
#include <vector>

#include "agent/media/AsyncWait.h"
#include "agent/media/HString.h"
#include "agent/media/MediaControlApi.h"
#include "agent/media/SessionVolume.h"
#include "common/DiagnosticsLog.h"
#include "common/win/ComPtr.h"
#include "common/win/PostOrLog.h"
#include "common/win/RemoveFile.h"
#include "common/win/SystemError.h"
#include "common/win/UniqueHandle.h"

namespace plk {

using namespace winrt;

struct MediaSessionSource::Wake {
  UniqueHandle event{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  std::atomic<unsigned> dirty{0};
  void Set(unsigned bits) {
    dirty |= bits;
    SetEvent(event.get());  // an event the handler holds: cannot fail
  }
};

namespace {

enum Dirty : unsigned { kCurrentChanged = 1, kMediaChanged = 2, kPlaybackChanged = 4, kRequest = 8 };

// A cover larger than this is not shown (the display's own bound is far below).
constexpr UINT32 kMaxCoverBytes = 16u << 20;
constexpr UINT32 kReadChunk = 256u << 10;

// One of the session's change events: sets its bit and wakes the thread. Called on any thread.
template <class Sender, class Args, const GUID& kIid>
class ChangeHandler final : public AgileHandler<ITypedEventHandler<Sender, Args>, kIid> {
 public:
  ChangeHandler(std::shared_ptr<MediaSessionSource::Wake> wake, unsigned bit) : wake_(std::move(wake)), bit_(bit) {}
  HRESULT STDMETHODCALLTYPE Invoke(Sender*, Args*) override {
    wake_->Set(bit_);
    return S_OK;
  }

 private:
  ~ChangeHandler() override = default;
  std::shared_ptr<MediaSessionSource::Wake> wake_;
  unsigned bit_;
};

using CurrentHandler = ChangeHandler<ISessionManager, ICurrentSessionChangedEventArgs, kIID_CurrentSessionChangedHandler>;
using MediaHandler = ChangeHandler<ISession, IMediaPropertiesChangedEventArgs, kIID_MediaPropertiesChangedHandler>;
using PlaybackHandler = ChangeHandler<ISession, IPlaybackInfoChangedEventArgs, kIID_PlaybackInfoChangedHandler>;

std::optional<std::wstring> Text(HRESULT hr, const HString& s) {
  if (FAILED(hr)) return std::nullopt;
  return s.Text(1024);
}

int32_t Seconds(INT64 ticks) {
  const INT64 s = ticks / 10000000;
  return s < 0 ? 0 : s > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(s);
}

// The caller's buffer for a read of the cover: the stream fills it and may hand back another.
class ReadBuffer final : public IBuffer, public IBufferByteAccess {
 public:
  explicit ReadBuffer(UINT32 capacity) : bytes_(capacity) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == kIID_IInspectable || iid == kIID_IBuffer || iid == kIID_IAgileObject) {
      *out = static_cast<IBuffer*>(this);
    } else if (iid == kIID_IBufferByteAccess) {
      *out = static_cast<IBufferByteAccess*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetIids(ULONG* count, IID** iids) override {
    if (count) *count = 0;
    if (iids) *iids = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING* name) override {
    if (name) *name = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel* level) override {
    if (level) *level = BaseTrust;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Capacity(UINT32* value) override { return *value = static_cast<UINT32>(bytes_.size()), S_OK; }
  HRESULT STDMETHODCALLTYPE get_Length(UINT32* value) override { return *value = length_, S_OK; }
  HRESULT STDMETHODCALLTYPE put_Length(UINT32 value) override {
    if (value > bytes_.size()) return E_INVALIDARG;
    return length_ = value, S_OK;
  }
  HRESULT STDMETHODCALLTYPE Buffer(BYTE** value) override { return *value = bytes_.data(), S_OK; }

 private:
  ~ReadBuffer() = default;
  std::atomic<ULONG> refs_{1};
  std::vector<BYTE> bytes_;
  UINT32 length_ = 0;
};

// The thread's hold on the session: the manager, the current session and the handlers on them.
class Follower {
 public:
  explicit Follower(std::shared_ptr<MediaSessionSource::Wake> wake) : wake_(std::move(wake)) {}
  ~Follower() {
    LetGoOfSession();
    if (manager_ && currentToken_.value) manager_->remove_CurrentSessionChanged(currentToken_);
    DeleteArt();
  }

  bool Start() {
    HString cls(kSessionManagerClass);
    ComPtr<ISessionManagerStatics> statics;
    HRESULT hr = RoGetActivationFactory(cls.get(), kIID_ISessionManagerStatics, statics.put_void());
    if (FAILED(hr) || !statics) {
      // Windows before 1809 has no such class: said once, however often the setting is reloaded.
      static std::atomic<bool> told{false};
      if (!told.exchange(true))
        SystemError::HResult(hr).Log(LogLevel::Info, "media", "media-session-absent", L"Windows' media session manager");
      return false;
    }
    ComPtr<ManagerOperation> op;
    hr = statics->RequestAsync(op.put());
    if (FAILED(hr) || Await(op.get(), MediaSessionSource::kCallMs, manager_.put()) != WaitOutcome::Completed || !manager_) {
      SystemError::HResult(hr).Log(LogLevel::Warning, "media", "media-session-not-had", L"RequestAsync");
      return false;
    }
    ComPtr<CurrentHandler> handler = ComPtr<CurrentHandler>::Adopt(new CurrentHandler(wake_, kCurrentChanged));
    manager_->add_CurrentSessionChanged(handler.get(), &currentToken_);
    LogEvent(LogLevel::Info, "media", "media-session-followed", L"");
    return true;
  }

  // Takes in what the events say changed; returns whether a new state is to be published.
  void Refresh(unsigned dirty) {
    if (dirty & kCurrentChanged) {
      LetGoOfSession();
      if (manager_) manager_->GetCurrentSession(session_.put());
      if (session_) {
        ComPtr<MediaHandler> media = ComPtr<MediaHandler>::Adopt(new MediaHandler(wake_, kMediaChanged));
        ComPtr<PlaybackHandler> playback = ComPtr<PlaybackHandler>::Adopt(new PlaybackHandler(wake_, kPlaybackChanged));
        session_->add_MediaPropertiesChanged(media.get(), &mediaToken_);
        session_->add_PlaybackInfoChanged(playback.get(), &playbackToken_);
        HString id;
        session_->get_SourceAppUserModelId(id.put());
        state_.track = SessionTrack();
        state_.track.appId = id.Text(256);
        LogEvent(LogLevel::Info, "media", "media-session-current", state_.track.appId);
      } else {
        DeleteArt();
        state_ = MediaSessionSource::Published{false, {}, {}, state_.trackSerial};
      }
      dirty |= kMediaChanged | kPlaybackChanged;
    }
    if (!session_) return;
    state_.present = true;
    const SessionTrack before = state_.track;
    if (dirty & kMediaChanged) ReadMediaProperties();
    if (dirty & (kPlaybackChanged | kMediaChanged)) ReadPlayback();
    if (IsOtherTrack(before, state_.track) || (dirty & kCurrentChanged)) ++state_.trackSerial;
  }

  const MediaSessionSource::Published& State() const { return state_; }

  SessionOutcome Carry(const SessionRequest& request) {
    SessionOutcome outcome;
    if (!session_) return outcome;
    ReadPlayback();
    outcome.after = state_.track;
    const SessionTrack& now = state_.track;
    ComPtr<BoolOperation> op;
    HRESULT hr = E_FAIL;
    // What the app was asked for: its session tells of the change only once the app has made
    // it, after the request's answer, so a read right after may still show the state before.
    SessionTrack asked = now;
    switch (request.action) {
      case SessionAction::TogglePlayPause:
        asked.playing = !now.playing;
        hr = session_->TryTogglePlayPauseAsync(op.put());
        break;
      case SessionAction::Next:
        hr = session_->TrySkipNextAsync(op.put());
        break;
      case SessionAction::Previous:
        hr = session_->TrySkipPreviousAsync(op.put());
        break;
      case SessionAction::SeekBy: {
        if (!now.canSeek) return Refused(outcome);
        INT64 to = (INT64{now.positionSeconds} + request.amount) * 10000000;
        if (to < 0) to = 0;
        asked.positionSeconds = static_cast<int32_t>(to / 10000000);
        if (now.lengthSeconds > 0 && asked.positionSeconds > now.lengthSeconds) asked.positionSeconds = now.lengthSeconds;
        hr = session_->TryChangePlaybackPositionAsync(to, op.put());
        break;
      }
      case SessionAction::ToggleShuffle:
        if (!now.canShuffle || !now.shuffle) return Refused(outcome);
        asked.shuffle = !*now.shuffle;
        hr = session_->TryChangeShuffleActiveAsync(!*now.shuffle, op.put());
        break;
      case SessionAction::NextRepeatMode: {
        if (!now.canRepeat || !now.repeat) return Refused(outcome);
        // Off, then one track, then the whole list, as iTunes' own cycle.
        const AutoRepeatMode next = *now.repeat == 0 ? AutoRepeatMode::Track : *now.repeat == 1 ? AutoRepeatMode::List : AutoRepeatMode::None;
        asked.repeat = static_cast<int32_t>(next);
        hr = session_->TryChangeAutoRepeatModeAsync(next, op.put());
        break;
      }
      case SessionAction::VolumeBy:
      case SessionAction::ToggleMute: {
        const std::optional<AppVolume> volume = request.action == SessionAction::VolumeBy
                                                    ? ChangeAppVolume(now.appId, request.amount)
                                                    : ToggleAppMute(now.appId);
        if (!volume) return Refused(outcome);
        outcome.result = SessionOutcome::Result::Done;
        outcome.volumePercent = volume->percent;
        outcome.muted = volume->muted;
        outcome.after = now;
        return outcome;
      }
    }
    boolean done = 0;
    const WaitOutcome waited = SUCCEEDED(hr) ? Await(op.get(), MediaSessionSource::kCallMs, &done) : WaitOutcome::Failed;
    if (waited == WaitOutcome::TimedOut) {
      LogEvent(LogLevel::Warning, "media", "media-session-not-responding", now.appId);
      outcome.result = SessionOutcome::Result::NotResponding;
      return outcome;
    }
    if (waited != WaitOutcome::Completed || !done) return Refused(outcome);
    ReadPlayback();
    outcome.result = SessionOutcome::Result::Done;
    outcome.after = state_.track;
    switch (request.action) {
      case SessionAction::TogglePlayPause:
        outcome.after.playing = asked.playing;
        break;
      case SessionAction::SeekBy:
        outcome.after.positionSeconds = asked.positionSeconds;
        break;
      case SessionAction::ToggleShuffle:
        outcome.after.shuffle = asked.shuffle;
        break;
      case SessionAction::NextRepeatMode:
        outcome.after.repeat = asked.repeat;
        break;
      default:  // a skip: the new track is the session's to tell
        break;
    }
    return outcome;
  }

 private:
  SessionOutcome& Refused(SessionOutcome& outcome) {
    outcome.result = SessionOutcome::Result::Refused;
    outcome.after = state_.track;
    return outcome;
  }

  void LetGoOfSession() {
    if (session_) {
      if (mediaToken_.value) session_->remove_MediaPropertiesChanged(mediaToken_);
      if (playbackToken_.value) session_->remove_PlaybackInfoChanged(playbackToken_);
    }
    mediaToken_ = {};
    playbackToken_ = {};
    session_.reset();
  }

  void ReadMediaProperties() {
    ComPtr<MediaPropertiesOperation> op;
    ComPtr<ISessionMediaProperties> props;
    const HRESULT hr = session_->TryGetMediaPropertiesAsync(op.put());
    const WaitOutcome waited = SUCCEEDED(hr) ? Await(op.get(), MediaSessionSource::kCallMs, props.put()) : WaitOutcome::Failed;
    if (waited != WaitOutcome::Completed || !props) {
      LogEvent(LogLevel::Warning, "media",
               waited == WaitOutcome::TimedOut ? "media-session-not-responding" : "media-properties-not-read",
               state_.track.appId);
      return;
    }
    SessionTrack& t = state_.track;
    HString s;
    t.title = Text(props->get_Title(s.put()), s);
    t.artist = Text(props->get_Artist(s.put()), s);
    t.album = Text(props->get_AlbumTitle(s.put()), s);
    t.albumArtist = Text(props->get_AlbumArtist(s.put()), s);
    INT32 n = 0;
    t.trackNumber = SUCCEEDED(props->get_TrackNumber(&n)) ? n : 0;
    n = 0;
    t.trackCount = SUCCEEDED(props->get_AlbumTrackCount(&n)) ? n : 0;
    ComPtr<IRandomAccessStreamReference> thumbnail;
    if (FAILED(props->get_Thumbnail(thumbnail.put()))) thumbnail.reset();
    ReadCover(thumbnail.get());
  }

  void ReadPlayback() {
    SessionTrack& t = state_.track;
    ComPtr<ISessionPlaybackInfo> info;
    if (SUCCEEDED(session_->GetPlaybackInfo(info.put())) && info) {
      PlaybackStatus status = PlaybackStatus::Closed;
      t.playing = SUCCEEDED(info->get_PlaybackStatus(&status)) && status == PlaybackStatus::Playing;
      ComPtr<IReference<boolean>> shuffle;
      boolean on = 0;
      t.shuffle = SUCCEEDED(info->get_IsShuffleActive(shuffle.put())) && shuffle && SUCCEEDED(shuffle->get_Value(&on))
                      ? std::optional<bool>(on != 0)
                      : std::nullopt;
      ComPtr<IReference<AutoRepeatMode>> repeat;
      AutoRepeatMode mode = AutoRepeatMode::None;
      t.repeat = SUCCEEDED(info->get_AutoRepeatMode(repeat.put())) && repeat && SUCCEEDED(repeat->get_Value(&mode))
                     ? std::optional<int32_t>(static_cast<int32_t>(mode))
                     : std::nullopt;
      ComPtr<ISessionPlaybackControls> controls;
      if (SUCCEEDED(info->get_Controls(controls.put())) && controls) {
        boolean b = 0;
        t.canShuffle = SUCCEEDED(controls->get_IsShuffleEnabled(&b)) && b;
        b = 0;
        t.canRepeat = SUCCEEDED(controls->get_IsRepeatEnabled(&b)) && b;
        b = 0;
        t.canSeek = SUCCEEDED(controls->get_IsPlaybackPositionEnabled(&b)) && b;
      }
    }
    ComPtr<ISessionTimelineProperties> timeline;
    if (SUCCEEDED(session_->GetTimelineProperties(timeline.put())) && timeline) {
      TimeSpan start{0}, end{0}, position{0};
      DateTime updated{0};
      timeline->get_StartTime(&start);
      timeline->get_EndTime(&end);
      timeline->get_Position(&position);
      timeline->get_LastUpdatedTime(&updated);
      FILETIME now{};
      GetSystemTimeAsFileTime(&now);  // the clock of the session's times
      t.lengthSeconds = Seconds(end.Duration - start.Duration);
      t.positionSeconds = PositionNow(Seconds(position.Duration - start.Duration), updated.UniversalTime,
                                      static_cast<INT64>((ULONGLONG{now.dwHighDateTime} << 32) | now.dwLowDateTime),
                                      t.playing, t.lengthSeconds);
    }
  }

  // The cover into a file of its own for the display; none, or one too large or unreadable, leaves
  // no file.
  void ReadCover(IRandomAccessStreamReference* thumbnail) {
    DeleteArt();
    if (!thumbnail) return;
    ComPtr<IAsyncOperation<IRandomAccessStreamWithContentType*>> open;
    ComPtr<IRandomAccessStreamWithContentType> stream;
    if (FAILED(thumbnail->OpenReadAsync(open.put())) ||
        Await(open.get(), MediaSessionSource::kCallMs, stream.put()) != WaitOutcome::Completed || !stream) {
      LogEvent(LogLevel::Info, "media", "media-cover-not-read", L"OpenReadAsync");
      return;
    }
    ComPtr<IRandomAccessStream> random = stream.As<IRandomAccessStream>(kIID_IRandomAccessStream);
    ComPtr<IInputStream> input = stream.As<IInputStream>(kIID_IInputStream);
    UINT64 size = 0;
    if (!random || !input || FAILED(random->get_Size(&size)) || size == 0 || size > kMaxCoverBytes) {
      LogEvent(LogLevel::Info, "media", "media-cover-refused", FormatText(L"%llu bytes", static_cast<unsigned long long>(size)));
      return;
    }
    std::string bytes;
    // The reads together get the time of one call: a stream that trickles does not hold the thread.
    const ULONGLONG deadline = GetTickCount64() + MediaSessionSource::kCallMs;
    while (bytes.size() < size) {
      const ULONGLONG now = GetTickCount64();
      if (now >= deadline) {
        LogEvent(LogLevel::Info, "media", "media-cover-not-read", L"too slow");
        return;
      }
      const UINT32 want = static_cast<UINT32>(size - bytes.size() < kReadChunk ? size - bytes.size() : kReadChunk);
      ComPtr<ReadBuffer> buffer = ComPtr<ReadBuffer>::Adopt(new ReadBuffer(want));
      ComPtr<IReadOperation> read;
      ComPtr<IBuffer> got;
      if (FAILED(input->ReadAsync(buffer.get(), want, InputStreamOptions::None, read.put())) ||
          Await(read.get(), static_cast<DWORD>(deadline - now), got.put()) != WaitOutcome::Completed || !got) {
        LogEvent(LogLevel::Info, "media", "media-cover-not-read", L"ReadAsync");
        return;
      }
      UINT32 length = 0;
      ComPtr<IBufferByteAccess> access = got.As<IBufferByteAccess>(kIID_IBufferByteAccess);
      BYTE* data = nullptr;
      if (FAILED(got->get_Length(&length)) || length == 0 || length > want || !access || FAILED(access->Buffer(&data)) || !data)
        break;
      bytes.append(reinterpret_cast<const char*>(data), length);
    }
    if (bytes.empty()) return;
    wchar_t dir[MAX_PATH] = {};
    if (!GetTempPathW(MAX_PATH, dir)) return;
    wchar_t path[MAX_PATH + 64] = {};
    swprintf(path, MAX_PATH + 64, L"%lsPlektraSessionArt-%lu-%u.img", dir, GetCurrentProcessId(), ++artCount_);
    bool ok = false;
    {
      const UniqueHandle file(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr));
      if (!file) {
        SystemError::Last().Log(LogLevel::Warning, "media", "media-cover-not-written", path);
        return;
      }
      DWORD written = 0;
      ok = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
      if (!ok) SystemError::Last().Log(LogLevel::Warning, "media", "media-cover-not-written", path);
    }
    if (!ok) {
      RemoveFile(path, "art", "art-file-not-deleted");
      return;
    }
    state_.artPath = path;
  }

  void DeleteArt() {
    RemoveFile(state_.artPath, "art", "art-file-not-deleted");
    state_.artPath.clear();
  }

  std::shared_ptr<MediaSessionSource::Wake> wake_;
  ComPtr<ISessionManager> manager_;
  ComPtr<ISession> session_;
  EventRegistrationToken currentToken_{}, mediaToken_{}, playbackToken_{};
  MediaSessionSource::Published state_;
  unsigned artCount_ = 0;
};

}  // namespace

MediaSessionSource::MediaSessionSource(HWND notify)
    : notify_(notify), wake_(std::make_shared<Wake>()), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

MediaSessionSource::~MediaSessionSource() { Follow(false); }

void MediaSessionSource::Follow(bool on) {
  if (on == thread_.joinable()) return;
  if (on) {
    ResetEvent(stop_.get());  // an event this object holds: cannot fail
    thread_ = std::thread([this] { Run(); });
    return;
  }
  SetEvent(stop_.get());  // an event this object holds: cannot fail
  // Each wait of the thread is bounded, so it ends within a call's time.
  thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  latest_ = Published();
  requests_.clear();
}

MediaSessionSource::Published MediaSessionSource::Latest() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return latest_;
}

std::deque<std::wstring> MediaSessionSource::TakeNotices() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(notices_, {});
}

bool MediaSessionSource::Request(SessionRequest request) {
  if (!thread_.joinable()) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A key held down must not queue more than the session can take.
    if (requests_.size() >= 8) return false;
    requests_.push_back(std::move(request));
  }
  wake_->Set(kRequest);
  return true;
}

void MediaSessionSource::Publish(Published state) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    latest_ = std::move(state);
  }
  PostOrLog(notify_, WM_MEDIASESSION, 0, 0, "media", "media-news-not-posted");
}

void MediaSessionSource::Notice(std::wstring text) {
  if (text.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    notices_.push_back(std::move(text));
  }
  PostOrLog(notify_, WM_MEDIASESSION, 0, 0, "media", "media-news-not-posted");
}

void MediaSessionSource::Run() {
  const HRESULT init = RoInitialize(RO_INIT_MULTITHREADED);
  {
    Follower follower(wake_);
    if (follower.Start()) {
      wake_->Set(kCurrentChanged);
      HANDLE waits[] = {stop_.get(), wake_->event.get()};
      while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        const unsigned dirty = wake_->dirty.exchange(0);
        if (dirty & (kCurrentChanged | kMediaChanged | kPlaybackChanged)) {
          follower.Refresh(dirty);
          Publish(follower.State());
        }
        for (;;) {
          SessionRequest request;
          {
            std::lock_guard<std::mutex> lock(mutex_);
            if (requests_.empty()) break;
            request = std::move(requests_.front());
            requests_.pop_front();
          }
          if (WaitForSingleObject(stop_.get(), 0) == WAIT_OBJECT_0) break;
          const SessionOutcome outcome = follower.Carry(request);
          if (request.describe) Notice(request.describe(outcome));
          Publish(follower.State());
        }
      }
    } else {
      WaitForSingleObject(stop_.get(), INFINITE);
    }
  }
  if (SUCCEEDED(init)) RoUninitialize();
}

}  // namespace plk
