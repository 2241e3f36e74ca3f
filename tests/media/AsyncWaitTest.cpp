// The bounded waits on asynchronous operations, against operations of the test's own: one that
// completes before or after its handler is given, one that fails, one that never completes.
#include "agent/media/AsyncWait.h"

#include <gtest/gtest.h>

#include <thread>

#include "agent/media/HString.h"

namespace plk::winrt {
namespace {

enum class Ends { AtOnce, Later, InError, Never };

class FakeOperation final : public BoolOperation, public IAsyncInfo {
 public:
  explicit FakeOperation(Ends ends) : ends_(ends) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == kIID_IAsyncInfo) {
      *out = static_cast<IAsyncInfo*>(this);
    } else if (iid == IID_IUnknown || iid == kIID_BoolOperation) {
      *out = static_cast<BoolOperation*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }  // lives on the test's stack
  HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Completed(IAsyncOperationCompletedHandler<boolean>* handler) override {
    handler->AddRef();
    handler_ = handler;
    if (ends_ == Ends::AtOnce) handler->Invoke(this, Completed);
    if (ends_ == Ends::InError) handler->Invoke(this, Error);
    if (ends_ == Ends::Later) later_ = std::thread([this] {
      Sleep(50);
      handler_->Invoke(this, Completed);
    });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Completed(IAsyncOperationCompletedHandler<boolean>**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetResults(boolean* results) override { return *results = 1, S_OK; }
  HRESULT STDMETHODCALLTYPE get_Id(UINT32*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Status(AsyncStatus*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Cancel() override { return ++cancels, S_OK; }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }
  // The handler, once the waiter has given up: a late completion finds nobody waiting.
  void CompleteLate() { handler_->Invoke(this, Completed); }
  ~FakeOperation() {
    if (later_.joinable()) later_.join();
    if (handler_) handler_->Release();
  }

  ULONG refs = 1;
  int cancels = 0;

 private:
  Ends ends_;
  IAsyncOperationCompletedHandler<boolean>* handler_ = nullptr;
  std::thread later_;
};

TEST(AsyncWait, TakesTheResultsOfAnOperationThatCompletes) {
  for (Ends ends : {Ends::AtOnce, Ends::Later}) {
    FakeOperation op(ends);
    boolean result = 0;
    EXPECT_EQ(WaitOutcome::Completed, Await(&op, 2000, &result));
    EXPECT_EQ(1, result);
    EXPECT_EQ(0, op.cancels);
  }
}

TEST(AsyncWait, AnOperationInErrorFailsWithoutItsResults) {
  FakeOperation op(Ends::InError);
  boolean result = 0;
  EXPECT_EQ(WaitOutcome::Failed, Await(&op, 2000, &result));
  EXPECT_EQ(0, result);
}

TEST(AsyncWait, AnOperationThatNeverCompletesIsCancelledWhenTheTimeIsUp) {
  FakeOperation op(Ends::Never);
  boolean result = 0;
  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(WaitOutcome::TimedOut, Await(&op, 200, &result));
  const ULONGLONG took = GetTickCount64() - start;
  EXPECT_GE(took, 150u);
  EXPECT_LT(took, 2000u);
  EXPECT_EQ(1, op.cancels);
  // Completing after the waiter left is harmless; the handler is the operation's until it lets go.
  op.CompleteLate();
  EXPECT_EQ(0, result);
}

TEST(HStringOwner, ReadsEmptyForNoneAndCutsLongText) {
  HString none;
  EXPECT_EQ(L"", none.Text());
  HString text(std::wstring(5000, L'a'));
  EXPECT_EQ(4096u, text.Text().size());
  EXPECT_EQ(10u, text.Text(10).size());
  HString moved(std::move(text));
  EXPECT_EQ(nullptr, text.get());
  EXPECT_EQ(10u, moved.Text(10).size());
}

}  // namespace
}  // namespace plk::winrt
