#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>

#include "common/DiagnosticsLog.h"
#include "common/RefusedHotkeys.h"
#include "tests/common/ConfigFixture.h"
#ifdef _WIN32
#include "common/win/ComApartment.h"
#include "common/win/MessageOnlyWindow.h"
#include "common/win/RemoveFile.h"
#include "common/win/SystemError.h"
#include "common/win/UniqueHandle.h"
#include "common/win/WindowTimer.h"
#endif

namespace plk {
namespace {

using test::ReadBytes;
using test::ScratchFolder;

TEST(DiagnosticsLog, EntriesStayOneLineAndTheFileRotates) {
  EXPECT_EQ(EscapeLogText(L"Now playing\r\nA \\ B\n\u00e9"), "Now playing\\r\\nA \\\\ B\\n\xc3\xa9");

  ScratchFolder dir;
  const std::wstring path = dir.File(L"agent.log");
  OpenDiagnosticsLog(path);
  const SourcePlace here{"tests/common/DiagnosticsTest.cpp", 1};
  LogEvent(LogLevel::Info, "osd", "osd-shown", L"two\r\nlines", here);
  LogEvent(LogLevel::Error, "com", "call-failed", FormatText(L"%ls failed: 0x%08lX", L"NextTrack", 0x800706BAul), here);
  std::string text = ReadBytes(path);
  EXPECT_NE(text.find(" osd: osd-shown [info] two\\r\\nlines (at tests/common/DiagnosticsTest.cpp:1)\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" com: call-failed [error] NextTrack failed: 0x800706BA (at "), std::string::npos) << text;

  const std::wstring long_line(1000, L'x');
  for (int i = 0; i < kMaxLogBytes / 1000 + 2; ++i) LogEvent(LogLevel::Info, "osd", "osd-shown", long_line);
  CloseDiagnosticsLog();
  EXPECT_LE(static_cast<long>(ReadBytes(path).size()), kMaxLogBytes);
  EXPECT_NE(ReadBytes(path + L".1").find(" com: call-failed [error] NextTrack"), std::string::npos);
}

// An event's entry: its name first, then the level, the detail, the cause and the source place,
// as the log's readers and the tests' parser take them apart.
TEST(DiagnosticsLog, EventsBeginWithTheirNameAndEndWithTheirPlace) {
  const SourcePlace where{"agent/shell/TrayIcon.cpp", 48};
  struct Case {
    LogLevel level;
    const wchar_t* detail;
    const wchar_t* cause;
    const wchar_t* text;
  };
  const Case cases[] = {
      {LogLevel::Warning, L"NIM_ADD", L"error 1400: Invalid window handle.",
       L"tray-icon-not-added [warning] NIM_ADD; error 1400: Invalid window handle. (at agent/shell/TrayIcon.cpp:48)"},
      {LogLevel::Error, L"", L"hr 0x80004005", L"tray-icon-not-added [error] hr 0x80004005 (at agent/shell/TrayIcon.cpp:48)"},
      {LogLevel::Info, L"shown", L"", L"tray-icon-not-added [info] shown (at agent/shell/TrayIcon.cpp:48)"},
      {LogLevel::Info, L"", L"", L"tray-icon-not-added [info] (at agent/shell/TrayIcon.cpp:48)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::wstring(c.text), EventEntryText(c.level, "tray-icon-not-added", c.detail, c.cause, where));

  // The place a call names is its own line in its own file, from the top of the tree.
  const unsigned line = __LINE__ + 1;
  const SourcePlace here = SourcePlace::Here();
  EXPECT_STREQ("tests/common/DiagnosticsTest.cpp", here.file);
  EXPECT_EQ(line, here.line);

  ScratchFolder dir;
  const std::wstring path = dir.File(L"agent.log");
  OpenDiagnosticsLog(path);
  LogEvent(LogLevel::Warning, "osd", "art-too-large", FormatText(L"%d x %d\r\npixels", 8000, 8000), where);
  CloseDiagnosticsLog();
  EXPECT_NE(ReadBytes(path).find(" osd: art-too-large [warning] 8000 x 8000\\r\\npixels (at agent/shell/TrayIcon.cpp:48)\n"),
            std::string::npos)
      << ReadBytes(path);
}

#ifdef _WIN32
// A failed call's cause in the system's own words; looking them up leaves the last error alone.
TEST(DiagnosticsLog, SystemErrorsAreDescribedInTheSystemsWords) {
  SetLastError(ERROR_ACCESS_DENIED);
  const SystemError denied = SystemError::Last();
  const std::wstring described = denied.Describe();
  EXPECT_EQ(0u, described.rfind(L"error 5: ", 0)) << described;
  EXPECT_GT(described.size(), 9u) << described;
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  const std::wstring notImplemented = SystemError::HResult(E_NOTIMPL).Describe();
  EXPECT_EQ(0u, notImplemented.rfind(L"hr 0x80004001: ", 0)) << notImplemented;
  EXPECT_EQ(std::wstring(L"error 4294967"), SystemError::Code(4294967).Describe());  // no words for it
  EXPECT_EQ(SystemMessage(ERROR_ACCESS_DENIED), described.substr(9));

  ScratchFolder dir;
  const std::wstring path = dir.File(L"agent.log");
  OpenDiagnosticsLog(path);
  SetLastError(ERROR_FILE_NOT_FOUND);
  const unsigned line = __LINE__ + 1;
  SystemError::Last().Log(LogLevel::Error, "start", "first-start-mark-kept", FormatText(L"%ls", L"C:\\mark"));
  CloseDiagnosticsLog();
  const std::string text = ReadBytes(path);
  EXPECT_NE(text.find(" start: first-start-mark-kept [error] C:\\\\mark; error 2: "), std::string::npos) << text;
  EXPECT_NE(text.find("(at tests/common/DiagnosticsTest.cpp:" + std::to_string(line) + ")\n"), std::string::npos)
      << text;
}

// A thread already in the multi-threaded apartment cannot become a single-threaded one: once
// silent, now logged with the HRESULT.
TEST(DiagnosticsLog, AComApartmentThatCannotBeHadIsLogged) {
  ScratchFolder dir;
  const std::wstring path = dir.File(L"agent.log");
  OpenDiagnosticsLog(path);
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  { const ComApartment apartment; }
  CoUninitialize();
  { const ComApartment apartment; }  // on a thread outside any apartment: taken, nothing logged
  CloseDiagnosticsLog();
  const std::string text = ReadBytes(path);
  EXPECT_NE(text.find(" com: com-not-initialised [error] CoInitialize; hr 0x80010106"), std::string::npos) << text;
  EXPECT_EQ(text.find("com-not-initialised"), text.rfind("com-not-initialised")) << text;
}

// A timer that does not start would never fire: refused (here on a window gone), it is the
// caller's event at the caller's place; one that starts logs nothing.
TEST(DiagnosticsLog, ATimerThatDoesNotStartIsLogged) {
  ScratchFolder dir;
  const std::wstring path = dir.File(L"agent.log");
  OpenDiagnosticsLog(path);
  HWND gone = nullptr;
  {
    const MessageOnlyWindow window;
    ASSERT_TRUE(window);
    EXPECT_TRUE(StartTimer(window.get(), 7, 1000, "osd", "hide-timer-not-set"));
    StopTimer(window.get(), 7);
    gone = window.get();
  }
  const unsigned line = __LINE__ + 1;
  EXPECT_FALSE(StartTimer(gone, 7, 1000, "osd", "hide-timer-not-set"));
  StopTimer(gone, 7);
  CloseDiagnosticsLog();
  const std::string text = ReadBytes(path);
  EXPECT_NE(text.find(" osd: hide-timer-not-set [warning] timer 7 of 1000 ms; error "), std::string::npos) << text;
  EXPECT_NE(text.find("(at tests/common/DiagnosticsTest.cpp:" + std::to_string(line) + ")\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("hide-timer-not-set"), text.rfind("hide-timer-not-set")) << text;
}

// A file that is not there is gone as asked, silently; one another program holds without sharing
// its deletion stays, and the log says so; once let go of, it goes.
TEST(DiagnosticsLog, AFileThatCannotBeDeletedIsLogged) {
  ScratchFolder dir;
  const std::wstring path = dir.File(L"agent.log");
  const std::wstring cover = dir.File(L"cover.jpg");
  OpenDiagnosticsLog(path);
  EXPECT_TRUE(RemoveFile(cover, "art", "art-file-not-deleted"));
  EXPECT_TRUE(RemoveFile(dir.File(L"no folder\\cover.jpg"), "art", "art-file-not-deleted"));
  {
    const UniqueHandle held(CreateFileW(cover.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    EXPECT_FALSE(RemoveFile(cover, "art", "art-file-not-deleted"));
  }
  EXPECT_TRUE(RemoveFile(cover, "art", "art-file-not-deleted"));
  CloseDiagnosticsLog();
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(cover.c_str()));
  const std::string text = ReadBytes(path);
  EXPECT_NE(text.find(" art: art-file-not-deleted [warning] "), std::string::npos) << text;
  EXPECT_EQ(text.find("art-file-not-deleted"), text.rfind("art-file-not-deleted")) << text;
}

// Another program holding the file: one that shares deleting lets the log move aside; one that
// does not (as a plain C runtime open does) cannot stop the log from staying bounded.
TEST(DiagnosticsLog, RotatesWhileAnotherProgramHoldsTheFile) {
  const DWORD sharings[] = {FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE};
  for (const DWORD sharing : sharings) {
    ScratchFolder dir;
    const std::wstring path = dir.File(L"prefs.log");
    OpenDiagnosticsLog(path);
    LogEvent(LogLevel::Info, "prefs", "first", L"");
    HANDLE other = CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    const std::wstring long_line(1000, L'x');
    for (int i = 0; i < kMaxLogBytes / 1000 + 2; ++i) LogEvent(LogLevel::Info, "osd", "osd-shown", long_line);
    LogEvent(LogLevel::Info, "prefs", "last", L"");
    CloseDiagnosticsLog();
    CloseHandle(other);
    const std::string text = ReadBytes(path);
    EXPECT_LE(static_cast<long>(text.size()), kMaxLogBytes) << sharing;
    EXPECT_NE(text.find(" prefs: last [info] (at "), std::string::npos) << sharing;
    const bool moved = (sharing & FILE_SHARE_DELETE) != 0;
    EXPECT_EQ(ReadBytes(path + L".1").find(" prefs: first [info]") != std::string::npos, moved) << sharing;
  }
}
#endif

TEST(RefusedHotkeys, RoundTripAndForeignLines) {
  std::vector<RefusedHotkey> refused = {{CommandId::ShowHide, {80, 8}}, {CommandId::NextTrack, {39, 8}},
                                        {CommandId::PlayPause, {80, 3}}, {CommandId::Rewind, {37, 12}}};
  refused[1].refusal = Refusal::TakenOver;
  refused[2].refusal = Refusal::OtherProgram;
  refused[3].refusal = Refusal::HeldByWindows;
  const std::string text = FormatRefusedHotkeys(refused);
  EXPECT_EQ(text,
            "23 80 8\tShow/Hide iTunes\tWin + P\trefused\r\n"
            "2 39 8\tNext Track\tWin + Right\ttaken over from Windows\r\n"
            "0 80 3\tPlay/Pause\tCtrl + Alt + P\tused by another program\r\n"
            "22 37 12\tRewind\tWin + Shift + Left\theld by Windows\r\n");
  const auto back = ParseRefusedHotkeys("# comment\r\n" + text + "garbage\n99 1 1\tout of range\n");
  ASSERT_EQ(back.size(), 4u);
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].id, refused[i].id) << i;
    EXPECT_EQ(back[i].binding, refused[i].binding) << i;
    EXPECT_EQ(back[i].refusal, refused[i].refusal) << i;
  }
  // Files of older agents: three numbers and two texts, and "taken over" at the end.
  EXPECT_EQ(Refusal::Refused, ParseRefusedHotkeys("2 39 8\tNext Track\tWin + Right\n")[0].refusal);
  EXPECT_EQ(Refusal::TakenOver, ParseRefusedHotkeys("2 39 8\tNext Track\tWin + Right\ttaken over\n")[0].refusal);
  ScratchFolder dir;
  EXPECT_TRUE(ReadRefusedHotkeys(dir.File(L"missing.txt")).empty());
}

}  // namespace
}  // namespace plk
