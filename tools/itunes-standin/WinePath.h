#pragma once
// A path given as a Unix path (from a shell or a test) names the same file for Windows programs
// under Wine; this turns it into its Windows form there. Other paths are left as they are.
#include <string>

namespace standin {

std::wstring WindowsPathOf(const std::wstring& path);

}  // namespace standin
