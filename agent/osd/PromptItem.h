#pragma once
// What a command hands the input prompt: a title and lines that are plain choices, numbers,
// choices among options or typed text. The caller owns the lines and reads the user's values back
// from them once the prompt has been answered.
#include <cstdint>
#include <string>

namespace plk {

// The kinds of a prompt line.
constexpr int32_t kPromptPlain = 0;   // a text to choose
constexpr int32_t kPromptNumber = 1;  // `current` between `min` and `max`, moved with Left and Right
constexpr int32_t kPromptChoice = 2;  // `options`[`current`], moved likewise
constexpr int32_t kPromptText = 3;    // `text` is what the user types
constexpr int32_t kPromptInert = -1;  // shown, but Enter does not accept it

struct PromptItem {
  std::wstring text;  // kinds 1 and 2: replaced by the display form at every drawing
  int32_t current = 0;
  int32_t kind = kPromptPlain;
  int32_t max = 0;
  int32_t min = 0;
  const std::wstring* options = nullptr;  // kind 2: at least max + 1 texts; not owned
};

struct PromptRequest {
  std::wstring title;
  PromptItem* items = nullptr;  // not owned
  int32_t itemCount = 0;
  int32_t selection = 0;        // the line highlighted first
};

// How a line reads on the prompt: "« 30 »" for a number, "« option »" for a choice, the text
// itself otherwise. A choice whose value has no option reads as empty guillemets.
std::wstring PromptDisplayForm(const PromptItem& item);

}  // namespace plk
