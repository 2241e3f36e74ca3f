#pragma once
// The display's text as lines: CR LF, a lone LF and a lone CR each end a line, and a blank line
// is a line of its own. Each line is fitted to a width by itself, with our own ellipsis, so a
// cut line keeps the lines after it and looks the same on every GDI+.
#include <functional>
#include <string>
#include <vector>

namespace plk {

// What a cut line ends in (U+2026).
constexpr wchar_t kEllipsis = L'\u2026';

// The lines of a text; an empty text is one empty line, and a break at the end starts one more.
std::vector<std::wstring> SplitDisplayLines(const std::wstring& text);

// The width a line takes when drawn.
using MeasureLineWidth = std::function<double(const std::wstring& line)>;

// The line itself when it fits in maxWidth; otherwise its longest start that fits with the
// ellipsis after it (blanks before the ellipsis dropped, a surrogate pair never split), or an
// empty line when not even the ellipsis fits.
std::wstring FitLineToWidth(const std::wstring& line, double maxWidth, const MeasureLineWidth& measure);

}  // namespace plk
