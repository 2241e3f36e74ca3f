#include "common/ConfigError.h"

namespace plk {

const wchar_t* ConfigErrorDescription(ConfigError error) {
  switch (error) {
    case ConfigError::None: return L"";
    case ConfigError::UnmatchedEndTagWarning: return L"Warning: Unmatched end tag";
    case ConfigError::NoXmlData: return L"Error: No XML data";
    case ConfigError::FirstTokenNotStartTag: return L"Error: First token not start tag";
    case ConfigError::MissingStartTagName: return L"Error: Missing start tag name";
    case ConfigError::MissingEndTagName: return L"Error: Missing end tag name";
    case ConfigError::UnmatchedQuote: return L"Error: Unmatched quote";
    case ConfigError::UnmatchedEndTag: return L"Error: Unmatched end tag";
    case ConfigError::UnmatchedClearTagEnd: return L"Error: Unmatched clear tag end";
    case ConfigError::UnexpectedToken: return L"Error: Unexpected token found";
    case ConfigError::InvalidTag: return L"Error: Invalid tag found";
    case ConfigError::NoElements: return L"Error: No elements found";
    case ConfigError::FileNotFound: return L"Error: File not found";
    case ConfigError::FirstTagNotFound: return L"Error: First Tag not found";
    case ConfigError::UnknownCharacterEntity: return L"Error: Unknown character entity";
    case ConfigError::ConversionFailed:
      return L"Error: unable to convert between UNICODE and MultiByte chars";
    case ConfigError::FileBusy: return L"Error: File in use by another program";
    case ConfigError::FileTooLarge: return L"Error: File too large";
  }
  return L"";
}

std::wstring ConfigErrorMessage(const std::wstring& path, const ConfigStatus& status) {
  std::wstring text = L"XML Parsing error inside file '" + path + L"'.\n";
  text += ConfigErrorDescription(status.error);
  if (status.error == ConfigError::FileTooLarge)
    text += L" (" + std::to_wstring(status.fileSize) + L" bytes; a settings file holds at most " +
            std::to_wstring(kMaxConfigBytes) + L")";
  text += L"\nAt line " + std::to_wstring(status.line) + L", column " + std::to_wstring(status.column) + L".\n";
  if (status.error == ConfigError::FirstTagNotFound) text += L"First Tag should be 'plk'.\n";
  return text;
}

}  // namespace plk
