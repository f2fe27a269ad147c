# Shared by ./run, ./test and bench/run: package installation and build helpers.
# Sourced, not executed.

say() { printf '\n== %s\n' "$*"; }

SUDO=""
if [ "$(id -u)" != 0 ] && command -v sudo >/dev/null 2>&1; then SUDO="sudo"; fi

_apt_updated=0
# ensure_packages PKG...: installs the Debian packages that are not installed yet.
ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    say "installing: ${missing[*]}"
    if [ $_apt_updated = 0 ]; then
        $SUDO apt-get update -qq
        _apt_updated=1
    fi
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Packages every build needs.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev googletest libpng-dev scowl wamerican)
# The X11 desktop backend, and the private X servers its tests start.
X11_PACKAGES=(libx11-dev libxtst-dev libxext-dev libxrandr-dev xvfb openbox)
# The browsers of the end-to-end games and the tools that watch them.
E2E_PACKAGES=(chromium firefox-esr xdotool x11-utils x11-xserver-utils imagemagick)
# The load generator the end-to-end games run beside, so that a timing fault shows in the tests.
LOAD_PACKAGES=(stress-ng)
# A system tray on the virtual display, for the Windows screenshots of the tray icon's menu.
TRAY_PACKAGES=(trayer)
# Packages of the desktop program: Qt widgets and sound, FreeType and the caption font of
# tools/art, the fonts the window names (Arial and its metric twin).
GUI_PACKAGES=(qt6-base-dev qt6-multimedia-dev libgl-dev libfreetype-dev fonts-dejavu-core
    fonts-liberation)
# Packages of the screenshots and demonstrations under a virtual display.
DISPLAY_PACKAGES=(xvfb imagemagick xdotool)
# The news ticker: its strip (Qt), its HTTPS download (libcurl), a font for the strip on the
# offscreen platform, and the local HTTPS server its tests start (python3, openssl).
TICKER_PACKAGES=(qt6-base-dev libcurl4-openssl-dev fonts-dejavu-core python3 openssl)
# Packages of the Windows cross build and its test run. wine64 alone has no wine, wineserver or
# wineboot on the PATH (only under /usr/lib/wine); the wine package adds those commands. NSIS
# makes the installer; python3 and openssl serve the WinHTTP download's untrusted https test;
# Xephyr gives wine two monitors side by side.
CROSS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 wine nsis python3 openssl xserver-xephyr)
# The fuzz targets: clang with its sanitizers and libFuzzer's runtime (libclang_rt.fuzzer).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# The Debian packages (CPack runs dpkg-shlibdeps) and their checks.
PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream)

JOBS=$(nproc 2>/dev/null || echo 2)

# configure_build DIR [cmake args...]: configures DIR with Ninja unless it already is.
configure_build() {
    local dir=$1
    shift
    say "configure $dir"
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 || {
        cat "$dir.configure.log"
        return 1
    }
}

build_dir() {
    local dir=$1
    say "build $dir"
    cmake --build "$dir" -j "$JOBS"
}

# wine_prefix_up PREFIX: makes the wine prefix and starts its one server, persistent until
# wine_prefix_down. Programs started at the same moment on a fresh prefix otherwise race to
# start servers of their own. Fails, saying which command failed, when the prefix cannot be made
# or the server cannot be started; a server of this prefix that is up already serves as well.
wine_prefix_up() {
    export WINEPREFIX=$1
    local log="$WINEPREFIX.setup.log" rc=0
    mkdir -p "$WINEPREFIX" || { echo "wine: cannot make the prefix folder $WINEPREFIX" >&2; return 1; }
    command -v wineserver >/dev/null && command -v wineboot >/dev/null ||
        { echo "wine: wineserver or wineboot is not installed (Debian package wine)" >&2; return 1; }
    wineserver -p >"$log" 2>&1 || rc=$?
    case $rc in
    0) echo "wine: server started for $WINEPREFIX" ;;
    2) echo "wine: a server of $WINEPREFIX is up already" ;;
    *)
        cat "$log" >&2
        echo "wine: 'wineserver -p' failed with exit status $rc" >&2
        return 1
        ;;
    esac
    if ! wineboot --init >>"$log" 2>&1; then
        cat "$log" >&2
        echo "wine: 'wineboot --init' failed for $WINEPREFIX" >&2
        wineserver -k >/dev/null 2>&1
        return 1
    fi
}

# wine_set_dpi N: the prefix's screen at N dots per inch (Windows' display scaling: 120 is
# 125 %, 144 is 150 %). Wine reads it at start, so a change restarts the prefix's server.
wine_set_dpi() {
    local want=$1 key='HKCU\Control Panel\Desktop' now
    now=$(wine reg query "$key" /v LogPixels 2>/dev/null | tr -d '\r' |
        awk '$1 == "LogPixels" {print $3}')
    [ -n "$now" ] && now=$((now))
    [ "${now:-96}" = "$want" ] && return 0
    wine reg add "$key" /v LogPixels /t REG_DWORD /d "$want" /f >/dev/null 2>&1 ||
        { echo "wine: could not set LogPixels to $want" >&2; return 1; }
    wine_prefix_down
    wine_prefix_up "$WINEPREFIX" >/dev/null && echo "wine: $want dots per inch"
}

# wine_prefix_down: ends the server of $WINEPREFIX and waits until it has gone.
wine_prefix_down() {
    [ -n "${WINEPREFIX:-}" ] || return 0
    wineserver -k >/dev/null 2>&1 && wineserver -w >/dev/null 2>&1
    return 0
}
