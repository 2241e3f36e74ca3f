#pragma once
// Where the product lives on the web: the host the update check asks and the website the about
// box and the update balloon open. Both have built-in values; config.xml may name others as
// <UpdateHost value="..."/> and <Website value="..."/> under <settings> (the settings tool never
// writes them, so a saved file only holds them when someone put them there).
#include <string>

namespace plk {

constexpr wchar_t kDefaultUpdateHost[] = L"www.plektra.org";
constexpr wchar_t kDefaultWebsite[] = L"http://www.plektra.org/";
// The fixed path and query of the update endpoint.
constexpr wchar_t kUpdatePath[] = L"/_update.php?v=2";

struct ProductAddresses {
  std::wstring updateHost = kDefaultUpdateHost;
  std::wstring website = kDefaultWebsite;
};

// The addresses named in the file at path; the built-in value for each that is absent, empty or
// unusable, and both when the file cannot be read (an address never ends the program).
ProductAddresses ReadProductAddresses(const std::wstring& path);

// A host name or address with an optional port, nothing that could change the request's path:
// letters, digits, '.', '-', ':', '[' and ']'.
bool IsUsableHost(const std::wstring& host);
// A web address the shell may open: "http://" or "https://" followed by something, no blanks or
// control characters.
bool IsUsableWebsite(const std::wstring& url);

// "http://" + host + kUpdatePath.
std::wstring UpdateUrl(const std::wstring& host);

#ifdef _WIN32
// The same for the user's config.xml.
ProductAddresses ReadProductAddresses();
#endif

}  // namespace plk
