// The pure colours the painting tests draw with and look for.
#pragma once

#include "platform/core/Types.h"

inline constexpr COLORREF Black = RGB(0, 0, 0);
inline constexpr COLORREF White = RGB(255, 255, 255);
inline constexpr COLORREF Red = RGB(255, 0, 0);
inline constexpr COLORREF Green = RGB(0, 255, 0);
inline constexpr COLORREF Blue = RGB(0, 0, 255);
inline constexpr COLORREF Yellow = RGB(255, 255, 0);
inline constexpr COLORREF Magenta = RGB(255, 0, 255);
inline constexpr COLORREF Cyan = RGB(0, 255, 255);
