// MediaSessionStandin.dll: an in-process class registered in the test prefix under Windows' own
// activatable class id of the media session manager, so that the agent reaches it as it reaches
// Windows' on Windows 10: RoGetActivationFactory, RequestAsync, the current session, its media
// properties, playback info, timeline and commands, and the three change events. Behind it are
// the running media apps (MediaApp.exe), asked over their control channel. A poll on a thread of
// its own turns their changes into events, which, as Windows', come on a thread of their own.
// A media app that hangs leaves the calls into it incomplete, as an unresponsive player does.
#include <windows.h>

#include <activation.h>
#include <winstring.h>

#include <atomic>
#include <cwchar>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "agent/media/MediaControlApi.h"
#include "tools/media-standin/MediaChannel.h"

using namespace plk::winrt;

namespace mediastandin {
namespace {

// How long a call into a media app may take before the session's operation gives up with an
// error: long, so that a blocked app is one that does not answer, as far as the agent can tell.
constexpr DWORD kCallMs = 60000;
constexpr DWORD kPollMs = 100;
constexpr DWORD kQuickMs = 300;

#define STANDIN_REFCOUNT                                                       \
  std::atomic<ULONG> refs_{1};                                                 \
                                                                               \
 public:                                                                       \
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }                \
  ULONG STDMETHODCALLTYPE Release() override {                                 \
    const ULONG left = --refs_;                                                \
    if (left == 0) delete this;                                                \
    return left;                                                               \
  }

#define STANDIN_INSPECTABLE                                                                      \
  STANDIN_REFCOUNT                                                                               \
  HRESULT STDMETHODCALLTYPE GetIids(ULONG* count, IID** iids) override {                         \
    if (count) *count = 0;                                                                       \
    if (iids) *iids = nullptr;                                                                   \
    return S_OK;                                                                                 \
  }                                                                                              \
  HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING* name) override {                        \
    if (name) *name = nullptr;                                                                   \
    return S_OK;                                                                                 \
  }                                                                                              \
  HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel* level) override {                          \
    if (level) *level = BaseTrust;                                                               \
    return S_OK;                                                                                 \
  }

template <class I>
HRESULT Give(I* self, void** out) {
  *out = self;
  self->AddRef();
  return S_OK;
}

HRESULT NoInterface(void** out) {
  *out = nullptr;
  return E_NOINTERFACE;
}

bool Is(REFIID iid, const GUID& id) { return IsEqualGUID(iid, id) != 0; }
bool IsBase(REFIID iid) { return Is(iid, IID_IUnknown) || Is(iid, kIID_IInspectable) || Is(iid, kIID_IAgileObject); }

HSTRING MakeString(const std::wstring& text) {
  HSTRING s = nullptr;
  WindowsCreateString(text.c_str(), static_cast<UINT32>(text.size()), &s);
  return s;
}

long Number(const std::wstring& state, const wchar_t* key) {
  return std::wcstol(StateValue(state, key).c_str(), nullptr, 10);
}

// --- asynchronous operations ---------------------------------------------------------------

template <class T>
void Hold(T& value) {
  if constexpr (std::is_pointer_v<T>) if (value) value->AddRef();
}
template <class T>
void Drop(T& value) {
  if constexpr (std::is_pointer_v<T>) if (value) value->Release(), value = nullptr;
}

// One operation: `work` runs on a thread of its own, then the handler is told.
template <class Op, class Handler, class T, const GUID& kOpIid>
class Operation final : public Op, public IAsyncInfo {
  STANDIN_INSPECTABLE
  using Work = std::function<bool(T&)>;

  static Op* Start(Work work) {
    auto* op = new Operation(std::move(work));
    op->AddRef();  // the worker's
    HANDLE thread = CreateThread(nullptr, 0, Run, op, 0, nullptr);
    if (thread) CloseHandle(thread); else op->Finish(false);
    return op;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsBase(iid) || Is(iid, kOpIid)) return Give(static_cast<Op*>(this), out);
    if (Is(iid, kIID_IAsyncInfo)) return Give(static_cast<IAsyncInfo*>(this), out);
    return NoInterface(out);
  }
  HRESULT STDMETHODCALLTYPE put_Completed(Handler* handler) override {
    if (!handler) return E_POINTER;
    AsyncStatus now;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (handler_) return HRESULT(0x80000018);
      handler_ = handler;
      handler_->AddRef();
      now = status_;
    }
    if (now != Started) Tell();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Completed(Handler** handler) override {
    std::lock_guard<std::mutex> lock(mutex_);
    *handler = handler_;
    if (handler_) handler_->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetResults(T* results) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (status_ != Completed) return HRESULT(0x8000000E);
    *results = result_;
    Hold(*results);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Id(UINT32* id) override { return *id = 1, S_OK; }
  HRESULT STDMETHODCALLTYPE get_Status(AsyncStatus* status) override {
    std::lock_guard<std::mutex> lock(mutex_);
    return *status = status_, S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* code) override {
    std::lock_guard<std::mutex> lock(mutex_);
    return *code = status_ == Error ? E_FAIL : S_OK, S_OK;
  }
  HRESULT STDMETHODCALLTYPE Cancel() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (status_ != Started) return S_OK;
      status_ = Canceled;
    }
    Tell();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }

 private:
  explicit Operation(Work work) : work_(std::move(work)) {}
  ~Operation() {
    Drop(result_);
    if (handler_) handler_->Release();
  }
  static DWORD WINAPI Run(void* p) {
    auto* op = static_cast<Operation*>(p);
    T value{};
    const bool ok = op->work_(value);
    {
      std::lock_guard<std::mutex> lock(op->mutex_);
      if (op->status_ == Started) op->result_ = value; else Drop(value);
    }
    op->Finish(ok);
    op->Release();
    return 0;
  }
  void Finish(bool ok) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (status_ != Started) return;
      status_ = ok ? Completed : Error;
    }
    Tell();
  }
  void Tell() {
    Handler* handler = nullptr;
    AsyncStatus status;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (told_ || !handler_) return;
      told_ = true;
      handler = handler_;
      handler->AddRef();
      status = status_;
    }
    handler->Invoke(this, status);
    handler->Release();
  }

  Work work_;
  std::mutex mutex_;
  AsyncStatus status_ = Started;
  T result_{};
  Handler* handler_ = nullptr;
  bool told_ = false;
};

using BoolOp = Operation<BoolOperation, IAsyncOperationCompletedHandler<boolean>, boolean, kIID_BoolOperation>;
using PropertiesOp = Operation<MediaPropertiesOperation, IAsyncOperationCompletedHandler<ISessionMediaProperties*>,
                               ISessionMediaProperties*, kIID_MediaPropertiesOperation>;
using ManagerOp = Operation<ManagerOperation, IAsyncOperationCompletedHandler<ISessionManager*>, ISessionManager*,
                            kIID_ManagerOperation>;
using StreamOp = Operation<IAsyncOperation<IRandomAccessStreamWithContentType*>,
                           IAsyncOperationCompletedHandler<IRandomAccessStreamWithContentType*>,
                           IRandomAccessStreamWithContentType*, kIID_StreamOperation>;
// The read's progress is not reported.
struct ReadOperationBase : IReadOperation {
  HRESULT STDMETHODCALLTYPE put_Progress() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Progress() override { return E_NOTIMPL; }
};
using ReadOp = Operation<ReadOperationBase, IReadCompletedHandler, IBuffer*, kIID_ReadOperation>;

// --- the cover's stream --------------------------------------------------------------------

class Stream final : public IRandomAccessStreamWithContentType, public IRandomAccessStream, public IInputStream {
  STANDIN_INSPECTABLE
  explicit Stream(std::shared_ptr<std::string> bytes) : bytes_(std::move(bytes)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsBase(iid) || Is(iid, kIID_IRandomAccessStreamWithContentType))
      return Give(static_cast<IRandomAccessStreamWithContentType*>(this), out);
    if (Is(iid, kIID_IRandomAccessStream)) return Give(static_cast<IRandomAccessStream*>(this), out);
    if (Is(iid, kIID_IInputStream)) return Give(static_cast<IInputStream*>(this), out);
    return NoInterface(out);
  }
  HRESULT STDMETHODCALLTYPE get_Size(UINT64* value) override { return *value = bytes_->size(), S_OK; }
  HRESULT STDMETHODCALLTYPE ReadAsync(IBuffer* buffer, UINT32 count, InputStreamOptions, IReadOperation** operation) override {
    if (!buffer || !operation) return E_POINTER;
    buffer->AddRef();
    const size_t at = position_;
    const size_t n = at >= bytes_->size() ? 0 : (bytes_->size() - at < count ? bytes_->size() - at : count);
    position_ += n;
    std::shared_ptr<std::string> bytes = bytes_;
    *operation = ReadOp::Start([buffer, bytes, at, n](IBuffer*& out) {
      IBufferByteAccess* access = nullptr;
      UINT32 capacity = 0;
      BYTE* data = nullptr;
      bool ok = SUCCEEDED(buffer->QueryInterface(kIID_IBufferByteAccess, reinterpret_cast<void**>(&access))) &&
                SUCCEEDED(buffer->get_Capacity(&capacity)) && capacity >= n && SUCCEEDED(access->Buffer(&data));
      if (ok) {
        memcpy(data, bytes->data() + at, n);
        buffer->put_Length(static_cast<UINT32>(n));
        out = buffer;  // handed over with our reference
      } else {
        buffer->Release();
      }
      if (access) access->Release();
      return ok;
    });
    return S_OK;
  }

 private:
  ~Stream() = default;
  std::shared_ptr<std::string> bytes_;
  size_t position_ = 0;
};

class StreamReference final : public IRandomAccessStreamReference {
  STANDIN_INSPECTABLE
  explicit StreamReference(std::wstring path) : path_(std::move(path)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsBase(iid) || Is(iid, kIID_IRandomAccessStreamReference)) return Give(this, out);
    return NoInterface(out);
  }
  HRESULT STDMETHODCALLTYPE OpenReadAsync(IAsyncOperation<IRandomAccessStreamWithContentType*>** operation) override {
    const std::wstring path = path_;
    *operation = StreamOp::Start([path](IRandomAccessStreamWithContentType*& out) {
      HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      if (file == INVALID_HANDLE_VALUE) return false;
      auto bytes = std::make_shared<std::string>();
      char chunk[65536];
      DWORD got = 0;
      while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes->append(chunk, got);
      CloseHandle(file);
      out = static_cast<IRandomAccessStreamWithContentType*>(new Stream(std::move(bytes)));
      return true;
    });
    return S_OK;
  }

 private:
  ~StreamReference() = default;
  std::wstring path_;
};

// --- what a session reports ------------------------------------------------------------------

class Properties final : public ISessionMediaProperties {
  STANDIN_INSPECTABLE
  explicit Properties(std::wstring state) : state_(std::move(state)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsBase(iid) || Is(iid, kIID_ISessionMediaProperties)) return Give(this, out);
    return NoInterface(out);
  }
  HRESULT STDMETHODCALLTYPE get_Title(HSTRING* v) override { return *v = Text(L"track.title"), S_OK; }
  HRESULT STDMETHODCALLTYPE get_Subtitle(HSTRING* v) override { return *v = nullptr, S_OK; }
  HRESULT STDMETHODCALLTYPE get_AlbumArtist(HSTRING* v) override { return *v = Text(L"track.albumartist"), S_OK; }
  HRESULT STDMETHODCALLTYPE get_Artist(HSTRING* v) override { return *v = Text(L"track.artist"), S_OK; }
  HRESULT STDMETHODCALLTYPE get_AlbumTitle(HSTRING* v) override { return *v = Text(L"track.album"), S_OK; }
  HRESULT STDMETHODCALLTYPE get_TrackNumber(INT32* v) override { return *v = Number(state_, L"track.number"), S_OK; }
  HRESULT STDMETHODCALLTYPE get_Genres() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AlbumTrackCount(INT32* v) override { return *v = Number(state_, L"track.count"), S_OK; }
  HRESULT STDMETHODCALLTYPE get_PlaybackType() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Thumbnail(IRandomAccessStreamReference** v) override {
    const std::wstring cover = StateValue(state_, L"cover");
    *v = cover.empty() ? nullptr : new StreamReference(cover);
    return S_OK;
  }

 private:
  ~Properties() = default;
  HSTRING Text(const wchar_t* key) const { return MakeString(StateValue(state_, key)); }
  std::wstring state_;
};

template <class T, const GUID& kIid>
class Boxed final : public IReference<T> {
  STANDIN_INSPECTABLE
  explicit Boxed(T value) : value_(value) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsBase(iid) || Is(iid, kIid)) return Give(this, out);
    return NoInterface(out);
  }
  HRESULT STDMETHODCALLTYPE get_Value(T* value) override { return *value = value_, S_OK; }

 private:
  ~Boxed() = default;
  T value_;
};

class Controls final : public ISessionPlaybackControls {
  STANDIN_INSPECTABLE
  explicit Controls(const std::wstring& state)
      : shuffle_(Number(state, L"allow.shuffle") != 0),
        repeat_(Number(state, L"allow.repeat") != 0),
        seek_(Number(state, L"allow.seek") != 0) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsBase(iid) || Is(iid, kIID_ISessionPlaybackControls)) return Give(this, out);
    return NoInterface(out);
  }
  HRESULT STDMETHODCALLTYPE get_IsPlayEnabled(boolean* v) override { return *v = 1, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsPauseEnabled(boolean* v) override { return *v = 1, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsStopEnabled(boolean* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsRecordEnabled(boolean* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsFastForwardEnabled(boolean* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsRewindEnabled(boolean* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsNextEnabled(boolean* v) override { return *v = 1, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsPreviousEnabled(boolean* v) override { return *v = 1, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsChannelUpEnabled(boolean* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsChannelDownEnabled(boolean* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsPlayPauseToggleEnabled(boolean* v) override { return *v = 1, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsShuffleEnabled(boolean* v) override { return *v = shuffle_, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsRepeatEnabled(boolean* v) override { return *v = repeat_, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsPlaybackRateEnabled(boolean* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsPlaybackPositionEnabled(boolean* v) override { return *v = seek_, S_OK; }

 private:
  ~Controls() = default;
  bool shuffle_, repeat_, seek_;
};

class PlaybackInfo final : public ISessionPlaybackInfo {
  STANDIN_INSPECTABLE
  explicit PlaybackInfo(std::wstring state) : state_(std::move(state)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsBase(iid) || Is(iid, kIID_ISessionPlaybackInfo)) return Give(this, out);
    return NoInterface(out);
  }
  HRESULT STDMETHODCALLTYPE get_Controls(ISessionPlaybackControls** v) override { return *v = new Controls(state_), S_OK; }
  HRESULT STDMETHODCALLTYPE get_PlaybackStatus(PlaybackStatus* v) override {
    return *v = Number(state_, L"playing") ? PlaybackStatus::Playing : PlaybackStatus::Paused, S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_PlaybackType() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AutoRepeatMode(IReference<AutoRepeatMode>** v) override {
    const std::wstring r = StateValue(state_, L"repeat");
    const AutoRepeatMode mode = r == L"track" ? AutoRepeatMode::Track : r == L"list" ? AutoRepeatMode::List : AutoRepeatMode::None;
    *v = new Boxed<AutoRepeatMode, kIID_RepeatModeReference>(mode);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_PlaybackRate() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_IsShuffleActive(IReference<boolean>** v) override {
    *v = new Boxed<boolean, kIID_BoolReference>(Number(state_, L"shuffle") != 0);
    return S_OK;
  }

 private:
  ~PlaybackInfo() = default;
  std::wstring state_;
};

class Timeline final : public ISessionTimelineProperties {
  STANDIN_INSPECTABLE
  explicit Timeline(const std::wstring& state)
      : length_(Number(state, L"track.length")), position_(Number(state, L"position")) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsBase(iid) || Is(iid, kIID_ISessionTimelineProperties)) return Give(this, out);
    return NoInterface(out);
  }
  HRESULT STDMETHODCALLTYPE get_StartTime(TimeSpan* v) override { return v->Duration = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE get_EndTime(TimeSpan* v) override { return v->Duration = Ticks(length_), S_OK; }
  HRESULT STDMETHODCALLTYPE get_MinSeekTime(TimeSpan* v) override { return v->Duration = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE get_MaxSeekTime(TimeSpan* v) override { return v->Duration = Ticks(length_), S_OK; }
  HRESULT STDMETHODCALLTYPE get_Position(TimeSpan* v) override { return v->Duration = Ticks(position_), S_OK; }
  // The position is as of this time; the app's position moves only when asked, so it is current
  // at every read.
  HRESULT STDMETHODCALLTYPE get_LastUpdatedTime(DateTime* v) override {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return v->UniversalTime = static_cast<INT64>((ULONGLONG{now.dwHighDateTime} << 32) | now.dwLowDateTime), S_OK;
  }

 private:
  ~Timeline() = default;
  static INT64 Ticks(long seconds) { return INT64{seconds} * 10000000; }
  long length_, position_;
};

class EventArgs final : public ICurrentSessionChangedEventArgs {
  STANDIN_INSPECTABLE
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsBase(iid) || Is(iid, kIID_ICurrentSessionChangedEventArgs) || Is(iid, kIID_IMediaPropertiesChangedEventArgs) ||
        Is(iid, kIID_IPlaybackInfoChangedEventArgs))
      return Give(this, out);
    return NoInterface(out);
  }

 private:
  ~EventArgs() = default;
};

// Handlers of one event, called outside the lock.
template <class Handler>
class HandlerList {
 public:
  INT64 Add(Handler* h) {
    std::lock_guard<std::mutex> lock(mutex_);
    h->AddRef();
    handlers_[++last_] = h;
    return last_;
  }
  void Remove(INT64 token) {
    Handler* h = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = handlers_.find(token);
      if (it == handlers_.end()) return;
      h = it->second;
      handlers_.erase(it);
    }
    h->Release();
  }
  template <class Sender>
  void Fire(Sender* sender) {
    std::vector<Handler*> now;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto& [token, h] : handlers_) h->AddRef(), now.push_back(h);
    }
    auto* args = new EventArgs();
    for (Handler* h : now) {
      h->Invoke(sender, reinterpret_cast<typename HandlerArgs<Handler>::type*>(static_cast<ICurrentSessionChangedEventArgs*>(args)));
      h->Release();
    }
    args->Release();
  }

 private:
  template <class H>
  struct HandlerArgs;
  template <class S, class A>
  struct HandlerArgs<ITypedEventHandler<S, A>> {
    using type = A;
  };
  std::mutex mutex_;
  std::map<INT64, Handler*> handlers_;
  INT64 last_ = 0;
};

// --- sessions and their manager --------------------------------------------------------------

class Session final : public ISession {
  STANDIN_INSPECTABLE
  Session(HWND app, std::wstring state)
      : toldMedia_(StateValue(state, L"media.version")),
        toldPlayback_(StateValue(state, L"playback.version")),
        app_(app),
        state_(std::move(state)),
        aumid_(StateValue(state_, L"aumid")) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsBase(iid) || Is(iid, kIID_ISession)) return Give(this, out);
    return NoInterface(out);
  }
  // The poll's latest state; false when the app is gone.
  void Update(const std::wstring& state) {
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = state;
  }
  std::wstring Cached() {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
  }
  HWND App() const { return app_; }

  HRESULT STDMETHODCALLTYPE get_SourceAppUserModelId(HSTRING* v) override { return *v = MakeString(aumid_), S_OK; }
  HRESULT STDMETHODCALLTYPE TryGetMediaPropertiesAsync(MediaPropertiesOperation** op) override {
    HWND app = app_;
    *op = PropertiesOp::Start([app](ISessionMediaProperties*& out) {
      std::wstring state;
      if (AskMediaApp(app, {L"session", L"state"}, kCallMs, state) != kMediaOk) return false;
      out = new Properties(state);
      return true;
    });
    return S_OK;
  }
  // As Windows' own, these hand back what the session last heard from the app (the poll's latest
  // state), not a fresh answer: a change the app has just made may not be there yet.
  HRESULT STDMETHODCALLTYPE GetTimelineProperties(ISessionTimelineProperties** v) override {
    return *v = new Timeline(Cached()), S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPlaybackInfo(ISessionPlaybackInfo** v) override { return *v = new PlaybackInfo(Cached()), S_OK; }
  HRESULT STDMETHODCALLTYPE TryPlayAsync(BoolOperation** op) override { return Ask(op, {L"play"}); }
  HRESULT STDMETHODCALLTYPE TryPauseAsync(BoolOperation** op) override { return Ask(op, {L"pause"}); }
  HRESULT STDMETHODCALLTYPE TryStopAsync(BoolOperation** op) override { return Refuse(op); }
  HRESULT STDMETHODCALLTYPE TryRecordAsync(BoolOperation** op) override { return Refuse(op); }
  HRESULT STDMETHODCALLTYPE TryFastForwardAsync(BoolOperation** op) override { return Refuse(op); }
  HRESULT STDMETHODCALLTYPE TryRewindAsync(BoolOperation** op) override { return Refuse(op); }
  HRESULT STDMETHODCALLTYPE TrySkipNextAsync(BoolOperation** op) override { return Ask(op, {L"next"}); }
  HRESULT STDMETHODCALLTYPE TrySkipPreviousAsync(BoolOperation** op) override { return Ask(op, {L"previous"}); }
  HRESULT STDMETHODCALLTYPE TryChangeChannelUpAsync(BoolOperation** op) override { return Refuse(op); }
  HRESULT STDMETHODCALLTYPE TryChangeChannelDownAsync(BoolOperation** op) override { return Refuse(op); }
  HRESULT STDMETHODCALLTYPE TryTogglePlayPauseAsync(BoolOperation** op) override { return Ask(op, {L"playpause"}); }
  HRESULT STDMETHODCALLTYPE TryChangeAutoRepeatModeAsync(AutoRepeatMode mode, BoolOperation** op) override {
    return Ask(op, {L"repeat", mode == AutoRepeatMode::Track ? L"track" : mode == AutoRepeatMode::List ? L"list" : L"none"});
  }
  HRESULT STDMETHODCALLTYPE TryChangePlaybackRateAsync(DOUBLE, BoolOperation** op) override { return Refuse(op); }
  HRESULT STDMETHODCALLTYPE TryChangeShuffleActiveAsync(boolean active, BoolOperation** op) override {
    return Ask(op, {L"shuffle", active ? L"on" : L"off"});
  }
  HRESULT STDMETHODCALLTYPE TryChangePlaybackPositionAsync(INT64 position, BoolOperation** op) override {
    return Ask(op, {L"seek", std::to_wstring(position / 10000000)});
  }
  HRESULT STDMETHODCALLTYPE add_TimelinePropertiesChanged() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE remove_TimelinePropertiesChanged() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE add_PlaybackInfoChanged(PlaybackInfoChangedHandler* h, EventRegistrationToken* t) override {
    if (!h || !t) return E_POINTER;
    return t->value = playbackChanged_.Add(h), S_OK;
  }
  HRESULT STDMETHODCALLTYPE remove_PlaybackInfoChanged(EventRegistrationToken t) override {
    return playbackChanged_.Remove(t.value), S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_MediaPropertiesChanged(MediaPropertiesChangedHandler* h, EventRegistrationToken* t) override {
    if (!h || !t) return E_POINTER;
    return t->value = mediaChanged_.Add(h), S_OK;
  }
  HRESULT STDMETHODCALLTYPE remove_MediaPropertiesChanged(EventRegistrationToken t) override {
    return mediaChanged_.Remove(t.value), S_OK;
  }

  HandlerList<PlaybackInfoChangedHandler> playbackChanged_;
  HandlerList<MediaPropertiesChangedHandler> mediaChanged_;
  std::wstring toldMedia_, toldPlayback_;  // the versions the poll last told of (its thread only)

 private:
  ~Session() = default;
  HRESULT Ask(BoolOperation** op, std::vector<std::wstring> args) {
    if (!op) return E_POINTER;
    HWND app = app_;
    args.insert(args.begin(), L"session");
    *op = BoolOp::Start([app, args](boolean& out) {
      std::wstring reply;
      const MediaStatus status = AskMediaApp(app, args, kCallMs, reply);
      out = status == kMediaOk;
      return status == kMediaOk || status == kMediaBadRequest;
    });
    return S_OK;
  }
  HRESULT Refuse(BoolOperation** op) {
    if (!op) return E_POINTER;
    *op = BoolOp::Start([](boolean& out) { return out = 0, true; });
    return S_OK;
  }
  HWND app_;
  std::mutex mutex_;
  std::wstring state_;
  std::wstring aumid_;
};

class Manager final : public ISessionManager {
  STANDIN_INSPECTABLE
  static Manager& Get() {
    static Manager* manager = [] {
      auto* m = new Manager();  // for the process's life, as its poll
      HANDLE thread = CreateThread(nullptr, 0, Poll, m, 0, nullptr);
      if (thread) CloseHandle(thread);
      return m;
    }();
    return *manager;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsBase(iid) || Is(iid, kIID_ISessionManager)) return Give(this, out);
    return NoInterface(out);
  }
  HRESULT STDMETHODCALLTYPE GetCurrentSession(ISession** result) override {
    if (!result) return E_POINTER;
    std::lock_guard<std::mutex> lock(mutex_);
    *result = current_;
    if (current_) current_->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSessions() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE add_CurrentSessionChanged(CurrentSessionChangedHandler* h, EventRegistrationToken* t) override {
    if (!h || !t) return E_POINTER;
    return t->value = currentChanged_.Add(h), S_OK;
  }
  HRESULT STDMETHODCALLTYPE remove_CurrentSessionChanged(EventRegistrationToken t) override {
    return currentChanged_.Remove(t.value), S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_SessionsChanged() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE remove_SessionsChanged() override { return E_NOTIMPL; }

  // One pass: the apps running now, the current one (the latest to start or play), and the
  // events for what changed since the last pass.
  void PollOnce() {
    struct Seen {
      Session* session;
      std::wstring state;
      bool answered;
    };
    std::vector<Seen> seen;
    for (HWND app : MediaAppWindows()) {
      std::wstring state;
      const bool answered = AskMediaApp(app, {L"state"}, kQuickMs, state) == kMediaOk;
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = sessions_.find(app);
      if (it == sessions_.end()) {
        if (!answered) continue;
        it = sessions_.emplace(app, new Session(app, state)).first;
      }
      seen.push_back({it->second, answered ? state : it->second->Cached(), answered});
    }
    Session* newest = nullptr;
    unsigned long long newestActivity = 0;
    for (const Seen& s : seen) {
      const unsigned long long activity = std::wcstoull(StateValue(s.state, L"activity").c_str(), nullptr, 10);
      if (!newest || activity > newestActivity) newest = s.session, newestActivity = activity;
    }
    std::vector<Session*> gone;
    bool currentChanged = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto it = sessions_.begin(); it != sessions_.end();) {
        bool alive = false;
        for (const Seen& s : seen) alive = alive || s.session == it->second;
        if (alive) {
          ++it;
        } else {
          gone.push_back(it->second);
          it = sessions_.erase(it);
        }
      }
      if (newest != current_) {
        if (newest) newest->AddRef();
        if (current_) gone.push_back(current_);
        current_ = newest;
        currentChanged = true;
      }
    }
    for (const Seen& s : seen) {
      if (!s.answered) continue;
      s.session->Update(s.state);
      // By the versions last told, not the cache.
      const std::wstring media = StateValue(s.state, L"media.version");
      const std::wstring playback = StateValue(s.state, L"playback.version");
      if (std::exchange(s.session->toldMedia_, media) != media) s.session->mediaChanged_.Fire<ISession>(s.session);
      if (std::exchange(s.session->toldPlayback_, playback) != playback) s.session->playbackChanged_.Fire<ISession>(s.session);
    }
    if (currentChanged) currentChanged_.Fire<ISessionManager>(this);
    for (Session* s : gone) s->Release();
  }

 private:
  Manager() = default;
  ~Manager() = default;
  static DWORD WINAPI Poll(void* p) {
    for (;;) {
      static_cast<Manager*>(p)->PollOnce();
      Sleep(kPollMs);
    }
  }
  std::mutex mutex_;
  std::map<HWND, Session*> sessions_;
  Session* current_ = nullptr;
  HandlerList<CurrentSessionChangedHandler> currentChanged_;
};

class Factory final : public IActivationFactory, public ISessionManagerStatics {
  STANDIN_INSPECTABLE
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsBase(iid) || Is(iid, kIID_IActivationFactory)) return Give(static_cast<IActivationFactory*>(this), out);
    if (Is(iid, kIID_ISessionManagerStatics)) return Give(static_cast<ISessionManagerStatics*>(this), out);
    return NoInterface(out);
  }
  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** instance) override {
    if (instance) *instance = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE RequestAsync(ManagerOperation** op) override {
    if (!op) return E_POINTER;
    *op = ManagerOp::Start([](ISessionManager*& out) {
      Manager& m = Manager::Get();
      m.PollOnce();  // the sessions of the apps running now are there at once
      out = &m;
      m.AddRef();
      return true;
    });
    return S_OK;
  }

 private:
  ~Factory() = default;
};

}  // namespace
}  // namespace mediastandin

extern "C" __declspec(dllexport) HRESULT WINAPI DllGetActivationFactory(HSTRING classId, IActivationFactory** factory) {
  if (!factory) return E_POINTER;
  *factory = nullptr;
  UINT32 length = 0;
  const wchar_t* name = WindowsGetStringRawBuffer(classId, &length);
  if (!name || std::wstring(name, length) != kSessionManagerClass) return CLASS_E_CLASSNOTAVAILABLE;
  *factory = static_cast<IActivationFactory*>(new mediastandin::Factory());
  return S_OK;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllCanUnloadNow() { return S_FALSE; }
