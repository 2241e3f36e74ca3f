#pragma once
// The few Windows Runtime interfaces of Windows' media session (Windows.Media.Control, Windows 10
// 1809 and later) and of the streams its cover comes in, declared by hand from Windows' published
// metadata: their interface ids, and their methods in vtable order (a method out of place calls
// another one). Only what the agent and its test stand-in use is declared with its real
// signature; the rest of a vtable is kept by placeholder slots of the same size.
#include <windows.h>

#include <asyncinfo.h>
#include <eventtoken.h>
#include <inspectable.h>

namespace plk::winrt {

// Windows.Foundation.TimeSpan and DateTime: 100-nanosecond ticks.
struct TimeSpan {
  INT64 Duration;
};
struct DateTime {
  INT64 UniversalTime;
};

// A vtable slot this program never calls; it keeps the slots after it in place.
#define PLK_WINRT_UNUSED(name) virtual HRESULT STDMETHODCALLTYPE name() = 0

enum class PlaybackStatus : INT32 { Closed = 0, Opened = 1, Changing = 2, Stopped = 3, Playing = 4, Paused = 5 };
enum class AutoRepeatMode : INT32 { None = 0, Track = 1, List = 2 };

// Windows.Foundation.IReference<T>: a boxed value that may be absent (a null pointer).
template <class T>
struct IReference : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Value(T* value) = 0;
};

// IAsyncOperation<T> and its completed handler, T an interface pointer or a boolean.
template <class T>
struct IAsyncOperation;
template <class T>
struct IAsyncOperationCompletedHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(IAsyncOperation<T>* operation, AsyncStatus status) = 0;
};
template <class T>
struct IAsyncOperation : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE put_Completed(IAsyncOperationCompletedHandler<T>* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Completed(IAsyncOperationCompletedHandler<T>** handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetResults(T* results) = 0;
};

// TypedEventHandler<Sender, Args>.
template <class Sender, class Args>
struct ITypedEventHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(Sender* sender, Args* args) = 0;
};

// --- Windows.Storage.Streams -------------------------------------------------------------
struct IBuffer : IInspectable {  // 905a0fe0-bc53-11df-8c49-001e4fc686da
  virtual HRESULT STDMETHODCALLTYPE get_Capacity(UINT32* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Length(UINT32* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Length(UINT32 value) = 0;
};
// The bytes behind a buffer (robuffer.h's IBufferByteAccess, a classic COM interface).
struct IBufferByteAccess : IUnknown {  // 905a0fef-bc53-11df-8c49-001e4fc686da
  virtual HRESULT STDMETHODCALLTYPE Buffer(BYTE** value) = 0;
};
// IAsyncOperationWithProgress<IBuffer, UInt32> and its completed handler.
struct IReadOperation;
struct IReadCompletedHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(IReadOperation* operation, AsyncStatus status) = 0;
};
struct IReadOperation : IInspectable {
  PLK_WINRT_UNUSED(put_Progress);
  PLK_WINRT_UNUSED(get_Progress);
  virtual HRESULT STDMETHODCALLTYPE put_Completed(IReadCompletedHandler* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Completed(IReadCompletedHandler** handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetResults(IBuffer** results) = 0;
};
enum class InputStreamOptions : INT32 { None = 0, Partial = 1, ReadAhead = 2 };
struct IInputStream : IInspectable {  // 905a0fe2-bc53-11df-8c49-001e4fc686da
  virtual HRESULT STDMETHODCALLTYPE ReadAsync(IBuffer* buffer, UINT32 count, InputStreamOptions options,
                                              IReadOperation** operation) = 0;
};
struct IRandomAccessStream : IInspectable {  // 905a0fe1-bc53-11df-8c49-001e4fc686da
  virtual HRESULT STDMETHODCALLTYPE get_Size(UINT64* value) = 0;
  // put_Size, GetInputStreamAt, GetOutputStreamAt, get_Position, Seek, CloneStream, get_CanRead,
  // get_CanWrite follow; not called.
};
struct IRandomAccessStreamWithContentType : IInspectable {};  // cc254827-4b3d-438f-9232-10c76bc7e038
struct IRandomAccessStreamReference : IInspectable {  // 33ee3134-1dd6-4e3a-8067-d1c162e8642b
  virtual HRESULT STDMETHODCALLTYPE OpenReadAsync(IAsyncOperation<IRandomAccessStreamWithContentType*>** operation) = 0;
};

// --- Windows.Media.Control ----------------------------------------------------------------
struct ICurrentSessionChangedEventArgs : IInspectable {};   // 6969cb39-0bfa-5fe0-8d73-09cc5e5408e1
struct IMediaPropertiesChangedEventArgs : IInspectable {};  // 7d3741cb-adf0-5cef-91ba-cfabcdd77678
struct IPlaybackInfoChangedEventArgs : IInspectable {};     // 786756c2-bc0d-50a5-8807-054291fef139

struct ISessionMediaProperties : IInspectable {  // 68856cf6-adb4-54b2-ac16-05837907acb6
  virtual HRESULT STDMETHODCALLTYPE get_Title(HSTRING* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Subtitle(HSTRING* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AlbumArtist(HSTRING* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Artist(HSTRING* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AlbumTitle(HSTRING* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TrackNumber(INT32* value) = 0;
  PLK_WINRT_UNUSED(get_Genres);
  virtual HRESULT STDMETHODCALLTYPE get_AlbumTrackCount(INT32* value) = 0;
  PLK_WINRT_UNUSED(get_PlaybackType);
  virtual HRESULT STDMETHODCALLTYPE get_Thumbnail(IRandomAccessStreamReference** value) = 0;
};

struct ISessionPlaybackControls : IInspectable {  // 6501a3e6-bc7a-503a-bb1b-68f158f3fb03
  virtual HRESULT STDMETHODCALLTYPE get_IsPlayEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsPauseEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsStopEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsRecordEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsFastForwardEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsRewindEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsNextEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsPreviousEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsChannelUpEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsChannelDownEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsPlayPauseToggleEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsShuffleEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsRepeatEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsPlaybackRateEnabled(boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsPlaybackPositionEnabled(boolean* value) = 0;
};

struct ISessionPlaybackInfo : IInspectable {  // 94b4b6cf-e8ba-51ad-87a7-c10ade106127
  virtual HRESULT STDMETHODCALLTYPE get_Controls(ISessionPlaybackControls** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PlaybackStatus(PlaybackStatus* value) = 0;
  PLK_WINRT_UNUSED(get_PlaybackType);
  virtual HRESULT STDMETHODCALLTYPE get_AutoRepeatMode(IReference<AutoRepeatMode>** value) = 0;
  PLK_WINRT_UNUSED(get_PlaybackRate);
  virtual HRESULT STDMETHODCALLTYPE get_IsShuffleActive(IReference<boolean>** value) = 0;
};

struct ISessionTimelineProperties : IInspectable {  // ede34136-6f25-588d-8ecf-ea5b6735aaa5
  virtual HRESULT STDMETHODCALLTYPE get_StartTime(TimeSpan* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndTime(TimeSpan* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MinSeekTime(TimeSpan* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MaxSeekTime(TimeSpan* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Position(TimeSpan* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LastUpdatedTime(DateTime* value) = 0;
};

struct ISession;
using BoolOperation = IAsyncOperation<boolean>;
using MediaPropertiesOperation = IAsyncOperation<ISessionMediaProperties*>;
using MediaPropertiesChangedHandler = ITypedEventHandler<ISession, IMediaPropertiesChangedEventArgs>;
using PlaybackInfoChangedHandler = ITypedEventHandler<ISession, IPlaybackInfoChangedEventArgs>;

struct ISession : IInspectable {  // 7148c835-9b14-5ae2-ab85-dc9b1c14e1a8
  virtual HRESULT STDMETHODCALLTYPE get_SourceAppUserModelId(HSTRING* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryGetMediaPropertiesAsync(MediaPropertiesOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTimelineProperties(ISessionTimelineProperties** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPlaybackInfo(ISessionPlaybackInfo** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryPlayAsync(BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryPauseAsync(BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryStopAsync(BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryRecordAsync(BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryFastForwardAsync(BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryRewindAsync(BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrySkipNextAsync(BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrySkipPreviousAsync(BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryChangeChannelUpAsync(BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryChangeChannelDownAsync(BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryTogglePlayPauseAsync(BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryChangeAutoRepeatModeAsync(AutoRepeatMode mode, BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryChangePlaybackRateAsync(DOUBLE rate, BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryChangeShuffleActiveAsync(boolean active, BoolOperation** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryChangePlaybackPositionAsync(INT64 position, BoolOperation** operation) = 0;
  PLK_WINRT_UNUSED(add_TimelinePropertiesChanged);
  PLK_WINRT_UNUSED(remove_TimelinePropertiesChanged);
  virtual HRESULT STDMETHODCALLTYPE add_PlaybackInfoChanged(PlaybackInfoChangedHandler* handler,
                                                            EventRegistrationToken* token) = 0;
  virtual HRESULT STDMETHODCALLTYPE remove_PlaybackInfoChanged(EventRegistrationToken token) = 0;
  virtual HRESULT STDMETHODCALLTYPE add_MediaPropertiesChanged(MediaPropertiesChangedHandler* handler,
                                                               EventRegistrationToken* token) = 0;
  virtual HRESULT STDMETHODCALLTYPE remove_MediaPropertiesChanged(EventRegistrationToken token) = 0;
};

struct ISessionManager;
using CurrentSessionChangedHandler = ITypedEventHandler<ISessionManager, ICurrentSessionChangedEventArgs>;

struct ISessionManager : IInspectable {  // cace8eac-e86e-504a-ab31-5ff8ff1bce49
  virtual HRESULT STDMETHODCALLTYPE GetCurrentSession(ISession** result) = 0;
  PLK_WINRT_UNUSED(GetSessions);
  virtual HRESULT STDMETHODCALLTYPE add_CurrentSessionChanged(CurrentSessionChangedHandler* handler,
                                                              EventRegistrationToken* token) = 0;
  virtual HRESULT STDMETHODCALLTYPE remove_CurrentSessionChanged(EventRegistrationToken token) = 0;
  PLK_WINRT_UNUSED(add_SessionsChanged);
  PLK_WINRT_UNUSED(remove_SessionsChanged);
};

using ManagerOperation = IAsyncOperation<ISessionManager*>;

struct ISessionManagerStatics : IInspectable {  // 2050c4ee-11a0-57de-aed7-c97c70338245
  virtual HRESULT STDMETHODCALLTYPE RequestAsync(ManagerOperation** operation) = 0;
};

#undef PLK_WINRT_UNUSED

// The activatable class.
inline constexpr wchar_t kSessionManagerClass[] = L"Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager";

// Interface ids. The parameterized ones are computed from their type signatures
// (tools/pinterface_iid.py, checked there against Windows' published IAsyncOperation<Boolean>).
inline constexpr GUID kIID_IInspectable = {0xAF86E2E0, 0xB12D, 0x4c6a, {0x9C, 0x5A, 0xD7, 0xAA, 0x65, 0x10, 0x1E, 0x90}};
inline constexpr GUID kIID_IActivationFactory = {0x00000035, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID kIID_IAsyncInfo = {0x00000036, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID kIID_IAgileObject = {0x94ea2b94, 0xe9cc, 0x49e0, {0xc0, 0xff, 0xee, 0x64, 0xca, 0x8f, 0x5b, 0x90}};
inline constexpr GUID kIID_IBuffer = {0x905a0fe0, 0xbc53, 0x11df, {0x8c, 0x49, 0x00, 0x1e, 0x4f, 0xc6, 0x86, 0xda}};
inline constexpr GUID kIID_IRandomAccessStream = {0x905a0fe1, 0xbc53, 0x11df, {0x8c, 0x49, 0x00, 0x1e, 0x4f, 0xc6, 0x86, 0xda}};
inline constexpr GUID kIID_IInputStream = {0x905a0fe2, 0xbc53, 0x11df, {0x8c, 0x49, 0x00, 0x1e, 0x4f, 0xc6, 0x86, 0xda}};
inline constexpr GUID kIID_IBufferByteAccess = {0x905a0fef, 0xbc53, 0x11df, {0x8c, 0x49, 0x00, 0x1e, 0x4f, 0xc6, 0x86, 0xda}};
inline constexpr GUID kIID_IRandomAccessStreamWithContentType = {0xcc254827, 0x4b3d, 0x438f, {0x92, 0x32, 0x10, 0xc7, 0x6b, 0xc7, 0xe0, 0x38}};
inline constexpr GUID kIID_IRandomAccessStreamReference = {0x33ee3134, 0x1dd6, 0x4e3a, {0x80, 0x67, 0xd1, 0xc1, 0x62, 0xe8, 0x64, 0x2b}};
inline constexpr GUID kIID_ICurrentSessionChangedEventArgs = {0x6969cb39, 0x0bfa, 0x5fe0, {0x8d, 0x73, 0x09, 0xcc, 0x5e, 0x54, 0x08, 0xe1}};
inline constexpr GUID kIID_IMediaPropertiesChangedEventArgs = {0x7d3741cb, 0xadf0, 0x5cef, {0x91, 0xba, 0xcf, 0xab, 0xcd, 0xd7, 0x76, 0x78}};
inline constexpr GUID kIID_IPlaybackInfoChangedEventArgs = {0x786756c2, 0xbc0d, 0x50a5, {0x88, 0x07, 0x05, 0x42, 0x91, 0xfe, 0xf1, 0x39}};
inline constexpr GUID kIID_ISessionMediaProperties = {0x68856cf6, 0xadb4, 0x54b2, {0xac, 0x16, 0x05, 0x83, 0x79, 0x07, 0xac, 0xb6}};
inline constexpr GUID kIID_ISessionPlaybackControls = {0x6501a3e6, 0xbc7a, 0x503a, {0xbb, 0x1b, 0x68, 0xf1, 0x58, 0xf3, 0xfb, 0x03}};
inline constexpr GUID kIID_ISessionPlaybackInfo = {0x94b4b6cf, 0xe8ba, 0x51ad, {0x87, 0xa7, 0xc1, 0x0a, 0xde, 0x10, 0x61, 0x27}};
inline constexpr GUID kIID_ISessionTimelineProperties = {0xede34136, 0x6f25, 0x588d, {0x8e, 0xcf, 0xea, 0x5b, 0x67, 0x35, 0xaa, 0xa5}};
inline constexpr GUID kIID_ISession = {0x7148c835, 0x9b14, 0x5ae2, {0xab, 0x85, 0xdc, 0x9b, 0x1c, 0x14, 0xe1, 0xa8}};
inline constexpr GUID kIID_ISessionManager = {0xcace8eac, 0xe86e, 0x504a, {0xab, 0x31, 0x5f, 0xf8, 0xff, 0x1b, 0xce, 0x49}};
inline constexpr GUID kIID_ISessionManagerStatics = {0x2050c4ee, 0x11a0, 0x57de, {0xae, 0xd7, 0xc9, 0x7c, 0x70, 0x33, 0x82, 0x45}};

// pinterface({9fc2b0bb-e446-44e2-aa61-9cab8f636af2};rc(Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager;{cace8eac-...}))
inline constexpr GUID kIID_ManagerOperation = {0x3eec115e, 0x7346, 0x5c27, {0x8c, 0x5f, 0xda, 0x78, 0x51, 0x4a, 0x27, 0x7b}};
// pinterface({fcdcf02c-e5d8-4478-915a-4d90b74b83a5};rc(...SessionManager;{cace8eac-...}))
inline constexpr GUID kIID_ManagerCompletedHandler = {0x10f0074e, 0x923d, 0x5510, {0x8f, 0x4a, 0xdd, 0xe3, 0x77, 0x54, 0xca, 0x0e}};
// pinterface({9fc2b0bb-...};rc(Windows.Media.Control.GlobalSystemMediaTransportControlsSessionMediaProperties;{68856cf6-...}))
inline constexpr GUID kIID_MediaPropertiesOperation = {0xb185e6f3, 0xe0d8, 0x51cb, {0x91, 0x3f, 0xc9, 0x8d, 0x48, 0xc9, 0x3c, 0x46}};
// pinterface({fcdcf02c-...};rc(...SessionMediaProperties;{68856cf6-...}))
inline constexpr GUID kIID_MediaPropertiesCompletedHandler = {0x84593a3d, 0x951a, 0x55b6, {0x83, 0x53, 0x52, 0x05, 0xe5, 0x77, 0x79, 0x7b}};
// pinterface({9fc2b0bb-...};b1): Windows publishes cdb5efb3-5788-509d-9be1-71ccb8a3362a.
inline constexpr GUID kIID_BoolOperation = {0xcdb5efb3, 0x5788, 0x509d, {0x9b, 0xe1, 0x71, 0xcc, 0xb8, 0xa3, 0x36, 0x2a}};
// pinterface({fcdcf02c-...};b1): Windows publishes c1d3d1a2-ae17-5a5f-b5a2-bdcc8844889a.
inline constexpr GUID kIID_BoolCompletedHandler = {0xc1d3d1a2, 0xae17, 0x5a5f, {0xb5, 0xa2, 0xbd, 0xcc, 0x88, 0x44, 0x88, 0x9a}};
// pinterface({9fc2b0bb-...};{cc254827-4b3d-438f-9232-10c76bc7e038})
inline constexpr GUID kIID_StreamOperation = {0xc4a57c5e, 0x32b0, 0x55b3, {0xad, 0x13, 0xce, 0x1c, 0x23, 0x04, 0x1e, 0xd6}};
// pinterface({fcdcf02c-...};{cc254827-4b3d-438f-9232-10c76bc7e038})
inline constexpr GUID kIID_StreamCompletedHandler = {0x3dddecf4, 0x1d39, 0x58e8, {0x83, 0xb1, 0xdb, 0xed, 0x54, 0x1c, 0x7f, 0x35}};
// pinterface({b5d036d7-e297-498f-ba60-0289e76e23dd};{905a0fe0-bc53-11df-8c49-001e4fc686da};u4)
inline constexpr GUID kIID_ReadOperation = {0xd26b2819, 0x897f, 0x5c7d, {0x84, 0xd6, 0x56, 0xd7, 0x96, 0x56, 0x14, 0x31}};
// pinterface({e85df41d-6aa7-46e3-a8e2-f009d840c627};{905a0fe0-bc53-11df-8c49-001e4fc686da};u4)
inline constexpr GUID kIID_ReadCompletedHandler = {0x06386a7a, 0xe009, 0x5b0b, {0xab, 0x68, 0xa8, 0xe4, 0x8b, 0x51, 0x66, 0x47}};
// pinterface({9de1c534-6ae1-11e0-84e1-18a905bcc53f};rc(...SessionManager;{cace8eac-...});rc(Windows.Media.Control.CurrentSessionChangedEventArgs;{6969cb39-...}))
inline constexpr GUID kIID_CurrentSessionChangedHandler = {0x228bd0ed, 0x1fa2, 0x5e9b, {0xa6, 0xec, 0x42, 0x56, 0x61, 0x73, 0x10, 0x3b}};
// pinterface({9de1c534-...};rc(...Session;{7148c835-...});rc(Windows.Media.Control.MediaPropertiesChangedEventArgs;{7d3741cb-...}))
inline constexpr GUID kIID_MediaPropertiesChangedHandler = {0x0f2ce2b7, 0xafa7, 0x5ed0, {0x8c, 0xb6, 0x8c, 0x40, 0xcf, 0x9b, 0x3a, 0x5f}};
// pinterface({9de1c534-...};rc(...Session;{7148c835-...});rc(Windows.Media.Control.PlaybackInfoChangedEventArgs;{786756c2-...}))
inline constexpr GUID kIID_PlaybackInfoChangedHandler = {0x2bdf1426, 0xd41f, 0x5896, {0x89, 0x7f, 0xef, 0xc0, 0xb0, 0xfa, 0x73, 0x92}};
// pinterface({61c17706-2d65-11e0-9ae8-d48564015472};b1)
inline constexpr GUID kIID_BoolReference = {0x3c00fd60, 0x2950, 0x5939, {0xa2, 0x1a, 0x2d, 0x12, 0xc5, 0xa0, 0x1b, 0x8a}};
// pinterface({61c17706-...};enum(Windows.Media.MediaPlaybackAutoRepeatMode;i4))
inline constexpr GUID kIID_RepeatModeReference = {0x50a7f41f, 0x58d5, 0x5c4d, {0x94, 0x75, 0x8d, 0xd1, 0xac, 0xd6, 0x58, 0x36}};

}  // namespace plk::winrt
