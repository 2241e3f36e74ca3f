/*
 * Answers length-prefixed requests one after another, so a command that waits holds up those
 * behind it. ReadRequest turns the bytes into wide arguments, Run carries them out with the output
 * gathered in a string, and ServeProbeRequests writes the exit code, the length and that output
 * back. A malformed request ends the loop just as the end of input does, because the start of the
 * next one could no longer be found.
 */
#include "tools/probe/ProbeServer.h"

#include <windows.h>

#include <string>
#include <vector>

#include "tools/itunes-standin/ControlClient.h"
#include "tools/probe/ProbeArgs.h"
#include "tools/probe/ProbeCommands.h"
#include "tools/probe/ProbeOutput.h"

namespace {

constexpr size_t kMaxArguments = 256;
constexpr size_t kMaxArgumentBytes = 1 << 20;

// A pipe may deliver less than was asked for, so it reads on until size bytes are in. Zero bytes
// read means the input has ended; a size of 0 succeeds without reading.
bool ReadExactly(HANDLE in, char* data, size_t size) {
  while (size > 0) {
    DWORD read = 0;
    if (!ReadFile(in, data, static_cast<DWORD>(size), &read, nullptr) || read == 0) return false;
    data += read;
    size -= read;
  }
  return true;
}

// A decimal number ended by '\n'.
bool ReadNumber(HANDLE in, size_t limit, size_t& value) {
  value = 0;
  for (int digits = 0;; ++digits) {
    char c = 0;
    if (!ReadExactly(in, &c, 1)) return false;
    if (c == '\n') return digits > 0;
    // At most nine digits are taken, which keeps value within even a 32-bit size_t. With a limit
    // of 256, "300" grows 3, 30, 300 and fails at the last digit.
    if (c < '0' || c > '9' || digits >= 9) return false;
    value = value * 10 + static_cast<size_t>(c - '0');
    if (value > limit) return false;
  }
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), n);
  return text;
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
  return bytes;
}

bool ReadRequest(HANDLE in, std::vector<std::wstring>& args) {
  args.clear();
  size_t count = 0;
  if (!ReadNumber(in, kMaxArguments, count)) return false;
  for (size_t i = 0; i < count; ++i) {
    size_t size = 0;
    if (!ReadNumber(in, kMaxArgumentBytes, size)) return false;
    std::string bytes(size, '\0');
    if (!ReadExactly(in, bytes.data(), size)) return false;
    args.push_back(Wide(bytes));
  }
  return true;
}

int Run(const std::vector<std::wstring>& args, std::wstring& output) {
  // A count of 0 is a valid request without a command; it is answered with "2 0\n".
  if (args.empty()) return kProbeUsage;
  if (args[0] == L"ctl") return standin::RunControlClient({args.begin() + 1, args.end()}, &output);
  // As the command line would give them.
  std::vector<wchar_t*> argv = {const_cast<wchar_t*>(L"plk-probe")};
  // The pointers lead into the strings of args, which must stay unchanged until the command is
  // done.
  for (const std::wstring& a : args) argv.push_back(const_cast<wchar_t*>(a.c_str()));
  CaptureOutput(&output);
  int exitCode = kProbeUsage;
  ProbeArgs parsed;
  std::wstring error;
  if (!parsed.Parse(static_cast<int>(argv.size()), argv.data(), 2, error))
    PrintError(error);
  else if (!RunProbeCommand(args[0], parsed, exitCode))
    PrintError(L"unknown command " + args[0]);
  // The output string belongs to the caller and lives for one request, so the capture must end
  // before returning.
  CaptureOutput(nullptr);
  return exitCode;
}

}  // namespace

int ServeProbeRequests() {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  std::vector<std::wstring> args;
  while (ReadRequest(in, args)) {
    std::wstring output;
    const int exitCode = Run(args, output);
    const std::string bytes = Utf8(output);
    // The length counts UTF-8 bytes, not characters: exit code 0 with the output "é\n" is sent as
    // "0 3\n" and three bytes.
    const std::string answer = std::to_string(exitCode) + " " + std::to_string(bytes.size()) + "\n" + bytes;
    DWORD written = 0;
    if (!WriteFile(out, answer.data(), static_cast<DWORD>(answer.size()), &written, nullptr)) break;
  }
  return kProbeOk;
}
