#pragma once
#include <optional>
#include <string>

namespace plk {

// What the display shows for a text iTunes did not deliver (a failed read or a null string).
inline std::wstring MissingText(bool showMissingTags) { return showMissingTags ? L"(None)" : L""; }

// A delivered text stays as it is, even when empty; only an absent one becomes the missing text.
inline std::wstring TextOrMissing(const std::optional<std::wstring>& text, bool showMissingTags) {
  return text ? *text : MissingText(showMissingTags);
}

}  // namespace plk
