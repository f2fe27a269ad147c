#pragma once
// The display scale a desktop's DPI setting asks for: browsers draw a page at the DPI over the
// 96 of a plain screen, so the setting tells the reader which factor to try first.
#include <optional>
#include <string_view>

namespace tresmic {

// The scale for a DPI: dpi / 96; none for a value no screen has (zero, negative, absurd).
std::optional<double> ScaleFromDpi(double dpi);

// The value of Xft.dpi in an X resource-manager string (lines of "name:\tvalue"); none when the
// resource is absent or not a number.
std::optional<double> XftDpi(std::string_view resources);

// The DPI of a screen of that many pixels and millimetres along one axis; none when the size in
// millimetres is not known (0, as virtual screens often say).
std::optional<double> DpiFromScreenSize(int pixels, int millimetres);

}  // namespace tresmic
