#pragma once
// `iTunes.exe --ctl <command> [arguments]`: sends one request to the running stand-in, prints its
// answer (UTF-8) on standard output and returns its status as the exit code.
#include <string>
#include <vector>

namespace standin {

// With `output`, the answer (and any error text) is added to it instead of being printed.
int RunControlClient(const std::vector<std::wstring>& args, std::wstring* output = nullptr);

}  // namespace standin
