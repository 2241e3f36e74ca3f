#pragma once
// The player's side of the control channel: carries out one request and answers it.
#include <windows.h>

namespace standin {

LRESULT HandleControlRequest(HWND window, HWND requester, const COPYDATASTRUCT* data);

}  // namespace standin
