#pragma once
// The record of every automation call the stand-in answered, one line a call:
//   <verb> <object>.<member>[ <argument>...][ = <result>][ ! 0x<HRESULT>]
// verb is get, put or call; texts are quoted with \" \\ \n \r \t escapes, a null text is null,
// flags are true/false (another VARIANT_BOOL value is written as its number), objects by name
// (app, track:P:T, playlist:P, tracks:P, source, playlists, artworks:T, artwork:T:I, and events
// for the connection point: P is the playlist, T the track, I the artwork, each from 1). Events fired
// and refused calls are recorded between them ("event 4 OnPlayerPlayingTrackChangedEvent sinks=1",
// "rejected IDispatch method 6", "retry-later IDispatch method 6").
#include <cstdint>
#include <deque>
#include <string>

#include "tools/itunes-standin/Library.h"

namespace standin {

std::wstring Quoted(const OptText& text);
std::wstring FlagText(int16_t value);
std::wstring HresultText(int32_t hr);  // 0x80004005

class CallLine {
 public:
  CallLine(const wchar_t* verb, const std::wstring& object, const wchar_t* member);
  // When the call arrived, on the system's performance clock in milliseconds.
  double ArrivedMs() const { return arrivedMs_; }
  CallLine& Arg(const std::wstring& text) { args_ += L' ' + text; return *this; }
  CallLine& Arg(long value) { return Arg(std::to_wstring(value)); }
  CallLine& Result(const std::wstring& text) { result_ = text; return *this; }
  CallLine& Result(long value) { return Result(std::to_wstring(value)); }
  CallLine& Failed(int32_t hr) { failure_ = hr; return *this; }
  std::wstring Text() const;

 private:
  std::wstring head_, args_, result_;
  int32_t failure_ = 0;
  double arrivedMs_;
};

// Milliseconds on the system's performance clock, the same in every process of the machine.
double ClockMs();

class CallLog {
 public:
  static constexpr size_t kMaxLines = 20000;  // a long session keeps its latest calls
  // atMs: when the call arrived (ClockMs); now when not given.
  void Add(std::wstring line, double atMs = -1);
  void Clear() {
    lines_.clear();
    times_.clear();
  }
  std::wstring Text() const;  // every line, each ended by \n
  std::wstring TimedText() const;  // the same, each line after its time in ms and a tab
  const std::deque<std::wstring>& Lines() const { return lines_; }

 private:
  std::deque<std::wstring> lines_;
  std::deque<double> times_;
};

}  // namespace standin
