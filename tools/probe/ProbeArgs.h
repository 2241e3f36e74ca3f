#pragma once
// The probe's command line after the command word: "--name value" options, "--flag" switches and
// positional values, in any order; "--" ends the options.
#include <map>
#include <string>
#include <vector>

class ProbeArgs {
 public:
  // False with a message for an unknown option or an option without its value.
  bool Parse(int argc, wchar_t** argv, int first, std::wstring& error);

  bool Has(const std::wstring& name) const { return options_.count(name) != 0; }
  const std::wstring* Option(const std::wstring& name) const;
  // False when the option is present but not a number; `value` keeps `fallback` when absent.
  bool Number(const std::wstring& name, long long fallback, long long& value) const;

  const std::vector<std::wstring>& Positional() const { return positional_; }

 private:
  std::map<std::wstring, std::wstring> options_;
  std::vector<std::wstring> positional_;
};
