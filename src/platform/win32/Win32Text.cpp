/*
 * Converts between UTF-16 and UTF-8 in two passes each way: the first call measures the output,
 * the second converts into a string of exactly that size. A failed measurement yields an empty
 * string, the same as empty input.
 */
#include "platform/win32/Win32Text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cwchar>

namespace tresmic::win32 {

std::string Utf8FromWide(const wchar_t* text, int length) {
    if (text == nullptr) {
        return {};
    }
    if (length < 0) {
        // A negative length means a NUL-terminated string; wcslen leaves the terminator out, so
        // the result holds no trailing NUL.
        length = static_cast<int>(std::wcslen(text));
    }
    if (length == 0) {
        return {};
    }
    // A length counts UTF-16 units in and bytes out: L"é", one unit, measures 2 bytes.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
    }
    return out;
}

std::wstring WideFromUtf8(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int n = static_cast<int>(text.size());
    const int chars = MultiByteToWideChar(CP_UTF8, 0, text.data(), n, nullptr, 0);
    std::wstring out(static_cast<size_t>(chars > 0 ? chars : 0), L'\0');
    if (chars > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), n, out.data(), chars);
    }
    return out;
}

}  // namespace tresmic::win32
