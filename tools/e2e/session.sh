# A desktop session for the end-to-end runs: a virtual display (Xvfb), a window manager
# (openbox) and Chromium showing the practice game. Sourced, not executed; every process it
# starts is remembered by its id and stopped by e2e_stop_all.
#   . tools/e2e/session.sh
#   e2e_start_desktop 1280x1024 && e2e_start_browser "?seed=4"
# and, for the desktop program beside it (the browser moved right with E2E_BROWSER_POSITION):
#   e2e_start_tresmic BUILD_DIR SETTINGS STATS LOG && e2e_click_tresmic_button autoplay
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
    Xvfb -displayfd 3 -screen 0 "${geometry}x24" -nolisten tcp 3>"$numfile" \
        >>"${E2E_DESKTOP_LOG:-/dev/null}" 2>&1 &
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

# e2e_start_desktop WxH: a display with openbox on it. Now and then, right after a long build,
# openbox could not open a display that answered xdpyinfo; a display of another number is
# then started beside it (the failed one goes with e2e_stop_all), up to three in all.
e2e_start_desktop() {
    local attempt
    for attempt in 1 2 3; do
        e2e_start_display "$1" || return 1
        e2e_start_window_manager && return 0
        e2e_log "openbox did not start on $DISPLAY: another display (attempt $attempt)"
        {
            echo "== openbox failed on $DISPLAY"
            xdpyinfo 2>&1 | head -3
            ls -la /tmp/.X11-unix
        } >>"${E2E_DESKTOP_LOG:-/dev/null}" 2>&1
    done
    return 1
}

# openbox, given a second chance on the same display. The X server's and openbox's output go to
# E2E_DESKTOP_LOG when set.
e2e_start_window_manager() {
    local attempt log=${E2E_DESKTOP_LOG:-/dev/null}
    for attempt in 1 2; do
        openbox >>"$log" 2>&1 &
        E2E_PIDS+=($!)
        if e2e_wait 15 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
            return 0
        fi
        e2e_log "openbox did not start (attempt $attempt)"
        e2e_stop "${E2E_PIDS[-1]}"
        unset 'E2E_PIDS[-1]'
    done
    return 1
}

# e2e_start_browser QUERY [W,H]: Chromium at E2E_BROWSER_POSITION (default 0,0), display scale
# E2E_SCALE (default 1), on
# practice/index.html?QUERY, with a profile of its own; waits until its window shows the page's
# title.
e2e_start_browser() {
    local query=$1 size=${2:-1024,768} position=${E2E_BROWSER_POSITION:-0,0}
    local sandbox=""
    [ "$(id -u)" = 0 ] && sandbox=--no-sandbox
    E2E_PROFILE=$(mktemp -d)
    chromium $sandbox --test-type --no-first-run --no-default-browser-check \
        --disable-background-networking --disable-component-update --disable-sync \
        --disable-gpu --disable-extensions --disable-translate --password-store=basic \
        --force-device-scale-factor="${E2E_SCALE:-1}" --force-color-profile=srgb \
        --user-data-dir="$E2E_PROFILE" --window-position="$position" --window-size="$size" \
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

# ---- Firefox ------------------------------------------------------------------------------------
# e2e_start_firefox QUERY [W,H]: Firefox ESR at E2E_BROWSER_POSITION (default 0,0) on
# practice/index.html?QUERY, with a fresh profile in E2E_FIREFOX_PROFILE (default a temporary
# folder) that shows no first-run page or dialog and reaches no network; waits until its window
# shows the page's title.
e2e_start_firefox() {
    local query=$1 size=${2:-1024,768} position=${E2E_BROWSER_POSITION:-0,0}
    if [ -n "${E2E_FIREFOX_PROFILE:-}" ]; then
        rm -rf "$E2E_FIREFOX_PROFILE"
        mkdir -p "$E2E_FIREFOX_PROFILE"
        E2E_PROFILE=$E2E_FIREFOX_PROFILE
    else
        E2E_PROFILE=$(mktemp -d)
    fi
    e2e_firefox_prefs >"$E2E_PROFILE/user.js"
    # A new profile opens maximised; the window's place and size are kept in its store.
    printf '{"chrome://browser/content/browser.xhtml": {"main-window": {"sizemode": "normal", ' \
        >"$E2E_PROFILE/xulstore.json"
    printf '"screenX": "%s", "screenY": "%s", "width": "%s", "height": "%s"}}}\n' \
        "${position%,*}" "${position#*,}" "${size%,*}" "${size#*,}" >>"$E2E_PROFILE/xulstore.json"
    # Its own HOME too: root's would otherwise be taken for another user's session.
    HOME=$E2E_PROFILE MOZ_CRASHREPORTER_DISABLE=1 firefox-esr --no-remote --new-instance \
        --profile "$E2E_PROFILE" "file://$E2E_ROOT/practice/index.html$query" \
        >"${E2E_BROWSER_LOG:-/dev/null}" 2>&1 &
    E2E_BROWSER_PID=$!
    E2E_PIDS+=($!)
    e2e_wait 90 e2e_browser_window || { e2e_log "no Firefox window with the game"; return 1; }
    local w
    w=$(e2e_browser_window)
    xdotool windowsize --sync "$w" "${size%,*}" "${size#*,}"
    xdotool windowmove --sync "$w" "${position%,*}" "${position#*,}"
    xdotool windowactivate --sync "$w"
    e2e_log "Firefox window $w: $(e2e_title)"
}

# The profile's preferences: no first-run pages, no updates, telemetry or other traffic, and
# colours and pixels as the page draws them (no colour management, one device pixel per CSS
# pixel), so that the game's pictures reach the screen unchanged.
e2e_firefox_prefs() {
    local pref
    for pref in \
        'browser.shell.checkDefaultBrowser", false' \
        'browser.startup.homepage_override.mstone", "ignore"' \
        'startup.homepage_welcome_url", ""' \
        'startup.homepage_welcome_url.additional", ""' \
        'browser.aboutwelcome.enabled", false' \
        'trailhead.firstrun.didSeeAboutWelcome", true' \
        'datareporting.policy.dataSubmissionEnabled", false' \
        'datareporting.policy.dataSubmissionPolicyBypassNotification", true' \
        'datareporting.healthreport.uploadEnabled", false' \
        'toolkit.telemetry.reportingpolicy.firstRun", false' \
        'toolkit.telemetry.enabled", false' \
        'app.update.auto", false' \
        'app.update.enabled", false' \
        'extensions.update.enabled", false' \
        'extensions.getAddons.cache.enabled", false' \
        'extensions.systemAddon.update.enabled", false' \
        'browser.safebrowsing.malware.enabled", false' \
        'browser.safebrowsing.phishing.enabled", false' \
        'browser.safebrowsing.downloads.enabled", false' \
        'network.captive-portal-service.enabled", false' \
        'network.connectivity-service.enabled", false' \
        'network.dns.disablePrefetch", true' \
        'network.prefetch-next", false' \
        'network.proxy.type", 1' \
        'network.proxy.http", "127.0.0.1"' \
        'network.proxy.http_port", 9' \
        'network.proxy.ssl", "127.0.0.1"' \
        'network.proxy.ssl_port", 9' \
        'network.proxy.no_proxies_on", ""' \
        'services.settings.server", "http://127.0.0.1:9/"' \
        'media.gmp-manager.updateEnabled", false' \
        'browser.newtabpage.enabled", false' \
        'browser.sessionstore.resume_from_crash", false' \
        'browser.tabs.warnOnClose", false' \
        'browser.translations.enable", false' \
        'gfx.color_management.mode", 0' \
        'layout.css.devPixelsPerPx", "1.0"' \
        'browser.zoom.siteSpecific", false'; do
        printf 'user_pref("%s);\n' "$pref"
    done
}

# ---- the desktop program -----------------------------------------------------------------------
E2E_TRESMIC_PID=""
E2E_TRESMIC_STATS=""
E2E_TRESMIC_TITLE='^Tresmic 1.3 - Pogo version$'

# e2e_tresmic_settings FILE ALWAYS_ON_TOP [SPEED]: a settings file for a run (0 or 1; PlaySpeed
# 1..10, the default when left out).
e2e_tresmic_settings() {
    printf '[GENERAL]\r\nAlwaysOnTop:=%s\r\n' "$2" >"$1"
    [ -z "${3:-}" ] || printf '[SPEED]\r\nPlaySpeed:=%s\r\n' "$3" >>"$1"
}

# e2e_start_tresmic BUILD_DIR SETTINGS STATS LOG: tresmic with its panes written to STATS; waits
# for its window and for a status line past start-up (the dictionary loaded).
e2e_start_tresmic() {
    local build=$1 settings=$2
    E2E_TRESMIC_STATS=$3
    rm -f "$E2E_TRESMIC_STATS"
    "$build/tresmic" --settings "$settings" --stats-file "$E2E_TRESMIC_STATS" >"$4" 2>&1 &
    E2E_TRESMIC_PID=$!
    E2E_PIDS+=($!)
    e2e_wait 30 e2e_tresmic_window || { e2e_log "no tresmic window"; return 1; }
    e2e_wait 30 e2e_tresmic_ready || { e2e_log "tresmic status: $(e2e_pane 1)"; return 1; }
    e2e_log "tresmic window $(e2e_tresmic_window): $(e2e_pane 1)"
}

e2e_tresmic_ready() {
    case "$(e2e_pane 1)" in
        "" | "No desktop access" | "Loading dictionary...") return 1 ;;
    esac
}

e2e_tresmic_window() {
    local w
    w=$(xdotool search --onlyvisible --name "$E2E_TRESMIC_TITLE" 2>/dev/null | head -1)
    [ -n "$w" ] && echo "$w"
}

# e2e_pane N: the text of status pane N (1 status, 2 elapsed, 3 games, 4 best, 5 tokens).
e2e_pane() {
    [ -n "$E2E_TRESMIC_STATS" ] && sed -n "${1}p" "$E2E_TRESMIC_STATS" 2>/dev/null
}

# e2e_pane_number N: the number in pane N ("Games: 4" -> 4).
e2e_pane_number() {
    e2e_pane "$1" | sed -n 's/.*: \([0-9][0-9]*\)$/\1/p'
}

# e2e_click_tresmic_button NAME: moves the pointer onto one of the four large buttons (showhint,
# playhint, autoplay, collapse) and clicks it, as a person would. The buttons sit at fixed places
# of the 227 x 328 client page, which starts below the menu bar; on a screen of E2E_TRESMIC_DPI
# dots per inch (96 unless set) the page and the places are scaled by dpi / 96, as the program
# scales them.
e2e_dpi_px() { echo $((($1 * ${E2E_TRESMIC_DPI:-96} + 48) / 96)); }
e2e_click_tresmic_button() {
    local window left top x y width height
    window=$(e2e_tresmic_window) || return 1
    case "$1" in
        showhint) left=12 top=234 ;;
        playhint) left=12 top=268 ;;
        autoplay) left=123 top=234 ;;
        collapse) left=123 top=268 ;;
        *) e2e_log "no button $1"; return 1 ;;
    esac
    eval "$(xwininfo -id "$window" | awk '
        /Absolute upper-left X/ {print "x=" $4} /Absolute upper-left Y/ {print "y=" $4}
        /Width:/ {print "width=" $2} /Height:/ {print "height=" $2}')"
    [ "$width" = "$(e2e_dpi_px 227)" ] ||
        { e2e_log "tresmic window is $width px wide, not $(e2e_dpi_px 227)"; return 1; }
    # 93 x 32 buttons: aim at the middle, a little off centre as a hand would.
    e2e_click_at $((x + $(e2e_dpi_px $((left + 44))))) \
        $((y + height - $(e2e_dpi_px 328) + $(e2e_dpi_px $((top + 17)))))
}

# e2e_pointer: where the pointer is, "X Y".
e2e_pointer() {
    xdotool getmouselocation 2>/dev/null | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\) .*/\1 \2/p'
}

# e2e_click_at X Y: moves the pointer there and clicks. While auto-play runs, tresmic borrows the
# pointer for a few milliseconds per move and puts it back; a click in that moment lands in the
# game. So, as a careful person would, this clicks right after the pointer came back from such a
# trip (the next one is at least 301 ms away), or once it has stayed put for about 1.5 s.
e2e_click_at() {
    local want="$1 $2" seen away=0 home=0 i
    xdotool mousemove "$1" "$2"
    for ((i = 0; i < 1000; i++)); do
        seen=$(e2e_pointer)
        if [ "$seen" != "$want" ]; then
            away=$((away + 1))
            home=0
            # Put back where it was before the move above, not here: move it again.
            if [ $away -gt 20 ]; then
                xdotool mousemove "$1" "$2"
                away=0
            fi
            continue
        fi
        home=$((home + 1))
        if [ $away -gt 0 ] || [ $home -ge 150 ]; then
            xdotool click 1
            return 0
        fi
    done
    e2e_log "the pointer never stayed at $want"
    return 1
}

# e2e_pointer_stays SECONDS: true when nothing moves the pointer for that long (auto-play is off).
e2e_pointer_stays() {
    local first seen end
    first=$(e2e_pointer)
    end=$(($(date +%s%N) + $1 * 1000000000))
    while [ "$(date +%s%N)" -lt $end ]; do
        seen=$(e2e_pointer)
        [ "$seen" = "$first" ] || return 1
    done
}

# e2e_close_tresmic: asks the window manager to close the window (Alt+F4 on the active window).
e2e_close_tresmic() {
    local window
    window=$(e2e_tresmic_window) || return 1
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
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
