#pragma once
// Build numbers as the update check compares them: the update endpoint's answer against the
// installed build (config.xml's rawversion). Portable, so that the rules are tested natively.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plk {

// The endpoint's answer is read once, at most this many bytes, and of those only the first
// kAnswerDigits count.
constexpr size_t kAnswerReadBytes = 20;
constexpr size_t kAnswerDigits = 10;

// The decimal value at the start of the answer's first kAnswerDigits bytes: white space skipped,
// an optional sign, digits up to the first other character; no digits give 0.
int32_t BuildNumberOfAnswer(const char* answer, size_t size);

// The installed build number, read the same way (empty gives 0).
int32_t BuildNumberOfText(const std::wstring& rawVersion);

// An update exists exactly when the installed build is below the published one.
inline bool IsUpdateAvailable(int32_t installed, int32_t published) { return installed < published; }

}  // namespace plk
