#pragma once
// `iTunes.exe --ctl <command> [arguments]`: sends one request to the running stand-in, prints its
// answer (UTF-8) on standard output and returns its status as the exit code.
#include <string>
#include <vector>

namespace standin {

int RunControlClient(const std::vector<std::wstring>& args);

}  // namespace standin
