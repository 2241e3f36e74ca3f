#pragma once
// Why config.xml could not be opened, where the reader stopped, and the text the user is shown.
#include <string>

namespace plk {

enum class ConfigError : int {
  None = 0,
  UnmatchedEndTagWarning = 1,
  NoXmlData = 2,
  FirstTokenNotStartTag = 3,
  MissingStartTagName = 4,
  MissingEndTagName = 5,
  UnmatchedQuote = 6,
  UnmatchedEndTag = 7,
  UnmatchedClearTagEnd = 8,
  UnexpectedToken = 9,
  InvalidTag = 10,
  NoElements = 11,
  FileNotFound = 12,
  FirstTagNotFound = 13,
  UnknownCharacterEntity = 14,
  ConversionFailed = 15,
  FileBusy = 16,  // exists, but another program holds it open without read sharing
  FileTooLarge = 17,  // larger than any settings file can be (kMaxConfigBytes); not read
};

// The most config.xml may hold. A real file holds a few kilobytes; anything near this is not a
// settings file, and reading it whole would only exhaust the program's memory.
constexpr unsigned long long kMaxConfigBytes = 16ull * 1024 * 1024;

struct ConfigStatus {
  ConfigError error = ConfigError::None;
  int line = 0;    // 1-based where the reader stopped; 0 when it never read the file's content
  int column = 0;  // 1-based, in characters
  unsigned long long fileSize = 0;  // FileTooLarge: the file's size in bytes

  bool ok() const { return error == ConfigError::None; }
};

// The reader's description of an error code, e.g. L"Error: File not found".
const wchar_t* ConfigErrorDescription(ConfigError error);

// The text of the "XML Parsing error" box for a file that could not be opened.
std::wstring ConfigErrorMessage(const std::wstring& path, const ConfigStatus& status);

}  // namespace plk
