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
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev googletest libpng-dev wamerican)
# The X11 desktop backend, and the private X servers its tests start.
X11_PACKAGES=(libx11-dev libxtst-dev libxext-dev xvfb openbox)
# The browser of the end-to-end game and the tools that watch it.
E2E_PACKAGES=(chromium xdotool x11-utils imagemagick)
# Packages of the desktop program: Qt widgets and sound, FreeType and the caption font of
# tools/art, the fonts the window names (Arial and its metric twin).
GUI_PACKAGES=(qt6-base-dev qt6-multimedia-dev libgl-dev libfreetype-dev fonts-dejavu-core
    fonts-liberation)
# Packages of the screenshots and demonstrations under a virtual display.
DISPLAY_PACKAGES=(xvfb imagemagick xdotool)
# The news ticker: its strip (Qt), its HTTPS download (libcurl), a font for the strip on the
# offscreen platform, and the local HTTPS server its tests start (python3, openssl).
TICKER_PACKAGES=(qt6-base-dev libcurl4-openssl-dev fonts-dejavu-core python3 openssl)
# Packages of the Windows cross build and its test run.
CROSS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64)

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
