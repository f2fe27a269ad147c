# Cross build for 64-bit Windows with the posix-threads mingw-w64 compiler; tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Static runtime: the test executables then run under wine without copying DLLs around.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# The wine command picks the 64-bit loader itself; wine64 under /usr/lib/wine is the fallback
# where only Debian's wine64 package is installed.
find_program(TRESMIC_WINE NAMES wine wine64 PATHS /usr/bin /usr/lib/wine)
if(TRESMIC_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TRESMIC_WINE})
else()
    message(WARNING "wine not found: the Windows test programs build but cannot run here")
endif()
