#include "agent/osd/SplashText.h"

namespace plk {

std::wstring SplashText(const wchar_t* prettyVersion) {
  std::wstring text = L"[ Plektra ";
  if (prettyVersion) text += prettyVersion;
  text += L" Loaded ]";
  return text;
}

}  // namespace plk
