#include "common/win/WindowTimer.h"

#include "common/win/SystemError.h"

namespace plk {

bool StartTimer(HWND window, UINT_PTR id, UINT ms, const char* category, const char* event, SourcePlace where) {
  if (SetTimer(window, id, ms, nullptr)) return true;
  SystemError::Last().Log(LogLevel::Warning, category, event,
                          FormatText(L"timer %lu of %u ms", static_cast<unsigned long>(id), ms), where);
  return false;
}

}  // namespace plk
