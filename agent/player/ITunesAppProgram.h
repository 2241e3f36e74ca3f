#pragma once
// The program file a registration names, from the text it stores: an App Paths value (a path,
// perhaps quoted) or a COM class's LocalServer32 command (a path, quoted or not, perhaps followed
// by arguments such as "/automation"). Portable, so that the rules are tested natively.
#include <string>

namespace plk {

// The program of a stored command: the quoted part when it starts with a quote (nothing if the
// quote is not closed); otherwise up to the first ".exe" that ends the text or is followed by a
// blank (so that an unquoted path with blanks stays whole), else up to the first blank. Empty
// when nothing is named.
std::wstring ProgramOfCommand(const std::wstring& command);

}  // namespace plk
