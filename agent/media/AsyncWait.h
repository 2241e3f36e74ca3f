#pragma once
// Bounded waits on Windows Runtime asynchronous operations: a completed handler that signals an
// event, a wait of at most a given time, and the operation cancelled when the time is up. A wait
// blocks its thread, so it is for the media session's own thread, never the main thread.
#include <windows.h>

#include <atomic>

#include "agent/media/AgileHandler.h"
#include "agent/media/MediaControlApi.h"
#include "common/win/ComPtr.h"
#include "common/win/UniqueHandle.h"

namespace plk::winrt {

enum class WaitOutcome {
  Completed,  // the operation completed and its results were taken
  Failed,     // it ended in an error or was cancelled, or could not be started or asked
  TimedOut,   // it did not complete in time: cancelled, its late completion lets nothing happen
};

// The handler of one operation. Reference-counted: the operation may call it after the waiter has
// given up, and then it only signals an event that nobody waits on any more.
template <class Operation, class Handler, const GUID& kHandlerIid>
class CompletionSignal final : public AgileHandler<Handler, kHandlerIid> {
 public:
  CompletionSignal() : done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  HANDLE Done() const { return done_.get(); }
  AsyncStatus Status() const { return status_.load(); }

  HRESULT STDMETHODCALLTYPE Invoke(Operation*, AsyncStatus status) override {
    status_ = status;
    SetEvent(done_.get());  // an event this object holds: cannot fail
    return S_OK;
  }

 private:
  ~CompletionSignal() override = default;
  std::atomic<AsyncStatus> status_{Started};
  UniqueHandle done_;
};

// Waits at most `ms` for `operation` and takes its results into `results`.
template <class Operation, class Handler, const GUID& kHandlerIid, class Result>
WaitOutcome AwaitResults(Operation* operation, DWORD ms, Result* results) {
  if (!operation) return WaitOutcome::Failed;
  using Signal = CompletionSignal<Operation, Handler, kHandlerIid>;
  ComPtr<Signal> signal = ComPtr<Signal>::Adopt(new Signal());
  if (!signal->Done() || FAILED(operation->put_Completed(signal.get()))) return WaitOutcome::Failed;
  if (WaitForSingleObject(signal->Done(), ms) != WAIT_OBJECT_0) {
    ComPtr<IAsyncInfo> info;
    if (SUCCEEDED(operation->QueryInterface(kIID_IAsyncInfo, info.put_void())) && info) info->Cancel();
    return WaitOutcome::TimedOut;
  }
  if (signal->Status() != Completed) return WaitOutcome::Failed;
  return SUCCEEDED(operation->GetResults(results)) ? WaitOutcome::Completed : WaitOutcome::Failed;
}

// The operations the media session gives.
inline WaitOutcome Await(ManagerOperation* op, DWORD ms, ISessionManager** out) {
  return AwaitResults<ManagerOperation, IAsyncOperationCompletedHandler<ISessionManager*>,
                      kIID_ManagerCompletedHandler>(op, ms, out);
}
inline WaitOutcome Await(MediaPropertiesOperation* op, DWORD ms, ISessionMediaProperties** out) {
  return AwaitResults<MediaPropertiesOperation, IAsyncOperationCompletedHandler<ISessionMediaProperties*>,
                      kIID_MediaPropertiesCompletedHandler>(op, ms, out);
}
inline WaitOutcome Await(BoolOperation* op, DWORD ms, boolean* out) {
  return AwaitResults<BoolOperation, IAsyncOperationCompletedHandler<boolean>, kIID_BoolCompletedHandler>(op, ms, out);
}
inline WaitOutcome Await(IAsyncOperation<IRandomAccessStreamWithContentType*>* op, DWORD ms,
                         IRandomAccessStreamWithContentType** out) {
  return AwaitResults<IAsyncOperation<IRandomAccessStreamWithContentType*>,
                      IAsyncOperationCompletedHandler<IRandomAccessStreamWithContentType*>, kIID_StreamCompletedHandler>(
      op, ms, out);
}
inline WaitOutcome Await(IReadOperation* op, DWORD ms, IBuffer** out) {
  return AwaitResults<IReadOperation, IReadCompletedHandler, kIID_ReadCompletedHandler>(op, ms, out);
}

}  // namespace plk::winrt
