#pragma once
// UTF-8 <-> UTF-16 for the wide Win32 functions: titles, class names and file names may hold
// any character, so nothing goes through the ANSI code page.
#include <string>

namespace tresmic::win32 {

std::string Utf8FromWide(const wchar_t* text, int length = -1);
std::wstring WideFromUtf8(const std::string& text);

}  // namespace tresmic::win32
