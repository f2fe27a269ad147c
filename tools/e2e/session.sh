# A desktop session for the end-to-end runs: a virtual display (Xvfb), a window manager
# (openbox) and Chromium showing the practice game. Sourced, not executed; every process it
# starts is remembered by its id and stopped by e2e_stop_all.
#   . tools/e2e/session.sh
#   e2e_start_display 1280x1024 && e2e_start_window_manager && e2e_start_browser "?seed=4"
# Needs the packages of X11_PACKAGES and E2E_PACKAGES in scripts/lib.sh.

E2E_ROOT=${E2E_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
E2E_PIDS=()
E2E_BROWSER_PID=""
E2E_PROFILE=""

e2e_log() { printf 'e2e: %s\n' "$*" >&2; }

# e2e_wait SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds; fails after SECONDS.
e2e_wait() {
    local limit=$1
    shift
    local tries=$((limit * 10))
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.1
    done
}

# e2e_start_display WxH: Xvfb on a display number it picks itself; exports DISPLAY.
e2e_start_display() {
    local geometry=${1:-1280x1024}
    local numfile
    numfile=$(mktemp)
    # Xvfb writes the number it chose to descriptor 3: no race with other servers.
    Xvfb -displayfd 3 -screen 0 "${geometry}x24" -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    if ! e2e_wait 15 test -s "$numfile"; then
        rm -f "$numfile"
        e2e_log "Xvfb did not start"
        return 1
    fi
    export DISPLAY=":$(head -1 "$numfile")"
    rm -f "$numfile"
    e2e_wait 10 xdpyinfo || { e2e_log "Xvfb on $DISPLAY does not answer"; return 1; }
    e2e_log "display $DISPLAY ($geometry)"
}

e2e_start_window_manager() {
    openbox >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait 15 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        { e2e_log "openbox did not start"; return 1; }
}

# e2e_start_browser QUERY [W,H]: Chromium at (0, 0) on practice/index.html?QUERY, with a
# profile of its own; waits until its window shows the page's title.
e2e_start_browser() {
    local query=$1 size=${2:-1024,768}
    local sandbox=""
    [ "$(id -u)" = 0 ] && sandbox=--no-sandbox
    E2E_PROFILE=$(mktemp -d)
    chromium $sandbox --test-type --no-first-run --no-default-browser-check \
        --disable-background-networking --disable-component-update --disable-sync \
        --disable-gpu --disable-extensions --disable-translate --password-store=basic \
        --force-device-scale-factor=1 --force-color-profile=srgb \
        --user-data-dir="$E2E_PROFILE" --window-position=0,0 --window-size="$size" \
        "file://$E2E_ROOT/practice/index.html$query" >"${E2E_BROWSER_LOG:-/dev/null}" 2>&1 &
    E2E_BROWSER_PID=$!
    E2E_PIDS+=($!)
    e2e_wait 60 e2e_browser_window || { e2e_log "no browser window with the game"; return 1; }
    e2e_log "browser window $(e2e_browser_window): $(e2e_title)"
}

# The X window id of the browser showing the game.
e2e_browser_window() {
    local w
    w=$(xdotool search --onlyvisible --name "Hangman Practice - games" 2>/dev/null | head -1)
    [ -n "$w" ] && echo "$w"
}

# The page's title: "Hangman Practice - games G won W tokens T stray S - Chromium".
e2e_title() {
    local w
    w=$(e2e_browser_window) || return 1
    xdotool getwindowname "$w"
}

# e2e_title_field NAME: the number after NAME (games, won, tokens, stray) in the title.
e2e_title_field() {
    e2e_title | sed -n "s/.* $1 \([0-9][0-9]*\).*/\1/p"
}

# e2e_screenshot FILE [WINDOW]: the whole display, or one window, as PNG.
e2e_screenshot() {
    import -window "${2:-root}" "png24:$1" 2>/dev/null
}

# e2e_stop PID: ends one process started here and reaps it.
e2e_stop() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    local i
    for i in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

e2e_stop_browser() {
    [ -n "$E2E_BROWSER_PID" ] && e2e_stop "$E2E_BROWSER_PID"
    E2E_BROWSER_PID=""
    [ -n "$E2E_PROFILE" ] && rm -rf "$E2E_PROFILE"
    E2E_PROFILE=""
}

# Stops everything started here, newest first.
e2e_stop_all() {
    local i
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        e2e_stop "${E2E_PIDS[$i]}"
    done
    E2E_PIDS=()
    [ -n "$E2E_PROFILE" ] && rm -rf "$E2E_PROFILE"
    E2E_PROFILE=""
}
