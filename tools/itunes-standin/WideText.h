#pragma once
// UTF-8 <-> wide text for the stand-in's fixture files and control channel. wchar_t is UTF-16 on
// Windows and UTF-32 elsewhere; both are handled.
#include <string>

namespace standin {

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

}  // namespace standin
