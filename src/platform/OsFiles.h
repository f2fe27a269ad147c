#pragma once
// What the core needs of the operating system's file layer and nothing more: where the running
// executable is, which path rules apply, and pushing a written file to the disk.
#include <cstdio>
#include <string>

namespace tresmic {

enum class PathStyle { Windows, Posix };

// Full path of the running executable; empty when the system does not tell.
std::string ExecutablePath();
// The path rules of the system the program was built for.
PathStyle NativePathStyle();
// Writes the stream's buffers and asks the system to put the file's data on the disk.
bool FlushToDisk(std::FILE* file);

}  // namespace tresmic
