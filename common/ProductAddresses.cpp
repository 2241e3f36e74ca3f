#include "common/ProductAddresses.h"

#include <cwctype>

#include "common/ConfigTree.h"
#include "common/ConfigValue.h"

namespace plk {

namespace {

// Addresses longer than this are not addresses anyone means.
constexpr int kAddressCapacity = 512;

bool ReadAddress(pugi::xml_node settings, const char* key, std::wstring& address) {
  const pugi::xml_attribute value = FindAttribute(FindChild(settings, key), "value");
  if (!value) return false;
  wchar_t field[kAddressCapacity];
  CopyTextToField(DecodeXmlText(value.value()), field, kAddressCapacity);
  address = field;
  return true;
}

}  // namespace

bool IsUsableHost(const std::wstring& host) {
  if (host.empty()) return false;
  for (wchar_t c : host) {
    const bool ok = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                    c == L'.' || c == L'-' || c == L':' || c == L'[' || c == L']';
    if (!ok) return false;
  }
  return true;
}

bool IsUsableWebsite(const std::wstring& url) {
  const std::wstring::size_type rest = url.rfind(L"http://", 0) == 0    ? 7
                                       : url.rfind(L"https://", 0) == 0 ? 8
                                                                         : 0;
  if (rest == 0 || url.size() <= rest) return false;
  for (wchar_t c : url)
    if (c <= L' ' || c == 0x7F) return false;
  return true;
}

std::wstring UpdateUrl(const std::wstring& host) { return L"http://" + host + kUpdatePath; }

ProductAddresses ReadProductAddresses(const std::wstring& path) {
  ProductAddresses addresses;
  ConfigTree tree;
  if (!OpenConfigTree(path, tree).ok()) return addresses;
  const pugi::xml_node settings = FindChild(tree.root(), "settings");
  std::wstring value;
  if (ReadAddress(settings, "UpdateHost", value) && IsUsableHost(value)) addresses.updateHost = value;
  if (ReadAddress(settings, "Website", value) && IsUsableWebsite(value)) addresses.website = value;
  return addresses;
}

}  // namespace plk
