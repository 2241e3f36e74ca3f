#pragma once
// GDI+ for the life of the agent: started before the displays draw, shut down after the last
// picture is freed.
#include <windows.h>

#include <cstdint>

namespace plk {

class GdiplusSession {
 public:
  GdiplusSession();  // version 1, no debug callback, background thread and codecs as usual
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

  bool started() const { return token_ != 0; }

 private:
  ULONG_PTR token_ = 0;
};

}  // namespace plk
