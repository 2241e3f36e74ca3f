#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "common/DiagnosticsLog.h"
#include "common/RefusedHotkeys.h"
#include "tests/common/ConfigFixture.h"

namespace plk {
namespace {

using test::ReadBytes;
using test::ScratchFolder;

TEST(DiagnosticsLog, EntriesStayOneLineAndTheFileRotates) {
  EXPECT_EQ(EscapeLogText(L"Now playing\r\nA \\ B\n\u00e9"), "Now playing\\r\\nA \\\\ B\\n\xc3\xa9");

  ScratchFolder dir;
  const std::wstring path = dir.File(L"agent.log");
  OpenDiagnosticsLog(path);
  Log("osd", L"two\r\nlines");
  LogF("com", L"%ls failed: 0x%08lX", L"NextTrack", 0x800706BAul);
  std::string text = ReadBytes(path);
  EXPECT_NE(text.find(" osd: two\\r\\nlines\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" com: NextTrack failed: 0x800706BA\n"), std::string::npos) << text;

  const std::wstring long_line(1000, L'x');
  for (int i = 0; i < kMaxLogBytes / 1000 + 2; ++i) Log("osd", long_line);
  CloseDiagnosticsLog();
  EXPECT_LE(static_cast<long>(ReadBytes(path).size()), kMaxLogBytes);
  EXPECT_NE(ReadBytes(path + L".1").find(" com: NextTrack"), std::string::npos);
}

#ifdef _WIN32
// Another program holding the file: one that shares deleting lets the log move aside; one that
// does not (as a plain C runtime open does) cannot stop the log from staying bounded.
TEST(DiagnosticsLog, RotatesWhileAnotherProgramHoldsTheFile) {
  const DWORD sharings[] = {FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE};
  for (const DWORD sharing : sharings) {
    ScratchFolder dir;
    const std::wstring path = dir.File(L"prefs.log");
    OpenDiagnosticsLog(path);
    Log("prefs", L"first");
    HANDLE other = CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    const std::wstring long_line(1000, L'x');
    for (int i = 0; i < kMaxLogBytes / 1000 + 2; ++i) Log("osd", long_line);
    Log("prefs", L"last");
    CloseDiagnosticsLog();
    CloseHandle(other);
    const std::string text = ReadBytes(path);
    EXPECT_LE(static_cast<long>(text.size()), kMaxLogBytes) << sharing;
    EXPECT_NE(text.find(" prefs: last\n"), std::string::npos) << sharing;
    const bool moved = (sharing & FILE_SHARE_DELETE) != 0;
    EXPECT_EQ(ReadBytes(path + L".1").find(" prefs: first") != std::string::npos, moved) << sharing;
  }
}
#endif

TEST(RefusedHotkeys, RoundTripAndForeignLines) {
  std::vector<RefusedHotkey> refused = {{CommandId::ShowHide, {80, 8}}, {CommandId::NextTrack, {39, 8}}};
  refused[1].takenOver = true;
  const std::string text = FormatRefusedHotkeys(refused);
  EXPECT_EQ(text, "23 80 8\tShow/Hide iTunes\tWin + P\r\n2 39 8\tNext Track\tWin + Right\ttaken over\r\n");
  const auto back = ParseRefusedHotkeys("# comment\r\n" + text + "garbage\n99 1 1\tout of range\n");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_FALSE(back[0].takenOver);
  EXPECT_EQ(back[1].id, CommandId::NextTrack);
  EXPECT_EQ(back[1].binding, (HotkeyBinding{39, 8}));
  EXPECT_TRUE(back[1].takenOver);
  // A file of an older agent (three numbers and two texts) reads as refused.
  EXPECT_FALSE(ParseRefusedHotkeys("2 39 8\tNext Track\tWin + Right\n")[0].takenOver);
  ScratchFolder dir;
  EXPECT_TRUE(ReadRefusedHotkeys(dir.File(L"missing.txt")).empty());
}

}  // namespace
}  // namespace plk
