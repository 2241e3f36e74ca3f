#pragma once
// Results go to stdout as UTF-8, one value per line ("\n"), so a test reads them the same way
// whether stdout is a file, a pipe or a console. Diagnostics go to stderr.
#include <string>

void PrintLine(const std::wstring& text);
void PrintError(const std::wstring& text);

// While set, both go to this text instead (the probe's serve mode answers with it).
void CaptureOutput(std::wstring* capture);
