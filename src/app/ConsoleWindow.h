// The console window calls of the Windows build. On Linux the program has no console window of
// its own (it writes to the terminal that started it), so hiding it does nothing.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
using HWND = void*;
constexpr int SW_HIDE = 0;

inline HWND GetConsoleWindow() { return nullptr; }

inline bool ShowWindow(HWND /*window*/, int /*command*/) { return false; }
#endif
