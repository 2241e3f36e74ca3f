#include "agent/osd/InputPrompt.h"

#include <gtest/gtest.h>

#include <vector>

#include "agent/osd/DrawPrompt.h"
#include "agent/osd/WorkArea.h"
#include "common/win/GdiHandles.h"
#include "tests/osd/OsdTestSupport.h"

namespace plk {
namespace {

// Asks on a thread of its own, as the agent's main thread does, so that the test can send keys.
class Asking {
 public:
  Asking(InputPrompt& prompt, std::vector<PromptItem>& items, const wchar_t* title = L"Question")
      : prompt_(prompt), items_(items), title_(title) {
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  ~Asking() {
    WaitForSingleObject(thread_, 5000);
    CloseHandle(thread_);
  }
  // The answer, or -2 when the prompt is still up after the time.
  int32_t Answer(DWORD timeoutMs = 5000) {
    return WaitForSingleObject(thread_, timeoutMs) == WAIT_OBJECT_0 ? answer_ : -2;
  }

 private:
  static DWORD WINAPI Run(void* self) {
    auto* a = static_cast<Asking*>(self);
    a->answer_ = a->prompt_.Ask({a->title_, a->items_.data(), static_cast<int32_t>(a->items_.size()), 0});
    return 0;
  }
  InputPrompt& prompt_;
  std::vector<PromptItem>& items_;
  const wchar_t* title_;
  HANDLE thread_ = nullptr;
  int32_t answer_ = -2;
};

bool WaitVisible(HWND h, bool visible) {
  for (int i = 0; i < 250; ++i) {
    if ((IsWindowVisible(h) != FALSE) == visible) return true;
    Sleep(20);
  }
  return false;
}

void Key(HWND h, UINT vk) { SendMessageW(h, WM_KEYDOWN, vk, 1); }

class InputPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(prompt.StartThread());
    hwnd = prompt.WaitForWindow(5000);
    ASSERT_NE(hwnd, nullptr);
    settings = DisplaySettings();
    prompt.SetSettings(settings);
  }
  InputPrompt prompt;
  HWND hwnd = nullptr;
  Settings settings{};
};

TEST_F(InputPromptTest, WindowIsAHiddenTopMostClickThroughLayeredWindow) {
  ExpectNewDisplayWindow(hwnd, L"PLK_Input", L"PLK_Input_Window", true);
}

TEST_F(InputPromptTest, ShownCentredWithItsTopOnTheMiddleOfTheWorkAreaThenEscaped) {
  std::vector<PromptItem> items(2);
  items[0].text = L"Set";
  items[1].text = L"Cancel";
  Asking asking(prompt, items, L"Sleep Timer");
  ASSERT_TRUE(WaitVisible(hwnd, true));

  std::vector<PromptItem> copy = items;
  PromptPicture expected;
  {
    const WindowDC dc(hwnd);
    PromptFonts fonts;
    expected = DrawPrompt(settings, L"Sleep Timer", copy.data(), 2, 0, dc.get(), fonts);
  }
  const PixelRect area = WorkArea(settings.OSDMonitor);
  RECT r{};
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.right - r.left, expected.layout.width);
  EXPECT_EQ(r.bottom - r.top, expected.layout.height);
  EXPECT_EQ(r.left, area.left + (area.right - area.left) / 2 - expected.layout.width / 2);
  EXPECT_EQ(r.top, area.top + (area.bottom - area.top) / 2);

  Key(hwnd, VK_DOWN);
  Key(hwnd, VK_ESCAPE);
  EXPECT_EQ(asking.Answer(), -1);
  EXPECT_TRUE(WaitVisible(hwnd, false));
}

TEST_F(InputPromptTest, KeysChangeTheCallersLinesAndEnterAnswers) {
  std::vector<PromptItem> items(3);
  items[0].kind = kPromptInert;
  items[0].text = L"not this one";
  items[1].kind = kPromptNumber;
  items[1].current = 30;
  items[1].min = 1;
  items[1].max = 120;
  items[2].kind = kPromptText;
  Asking asking(prompt, items);
  ASSERT_TRUE(WaitVisible(hwnd, true));
  Key(hwnd, VK_RETURN);  // the first line does not accept Enter
  Key(hwnd, VK_DOWN);
  Key(hwnd, VK_LEFT);
  Key(hwnd, VK_LEFT);
  Key(hwnd, VK_DOWN);
  Key(hwnd, VK_SHIFT);
  Key(hwnd, 'A');
  SendMessageW(hwnd, WM_KEYUP, VK_SHIFT, 0);
  Key(hwnd, 'B');
  Key(hwnd, VK_SPACE);
  Key(hwnd, VK_RETURN);
  EXPECT_EQ(asking.Answer(), 2);
  EXPECT_EQ(items[1].current, 28);
  EXPECT_EQ(items[1].text, L"\u00AB 28 \u00BB");
  EXPECT_EQ(items[2].text, L"Ab_");
  EXPECT_TRUE(WaitVisible(hwnd, false));
  // A key arriving after the answer changes nothing.
  Key(hwnd, 'C');
  EXPECT_EQ(items[2].text, L"Ab_");
}

TEST_F(InputPromptTest, VisualFeedbackOffAnswersAtOnceWithoutShowing) {
  settings.VisualFeedback = false;
  prompt.SetSettings(settings);
  std::vector<PromptItem> items(1);
  items[0].text = L"Set";
  Asking asking(prompt, items);
  EXPECT_EQ(asking.Answer(1000), -1);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  RECT r{};
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.right - r.left, 300) << "a picture was applied";
}

}  // namespace
}  // namespace plk
