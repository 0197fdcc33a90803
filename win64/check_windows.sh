#!/usr/bin/env bash
# Plays the Windows build under Wine, in a fresh Wine prefix under Xvfb with a window
# manager: the program file, the unpacked zip (window, a round, the message boxes,
# closing), the installer (silent install, shortcut, uninstall entry, silent uninstall
# that leaves nothing behind), the rules' tests and the session's. Run win64/build.sh first.
#
# Wine shows that the Windows build loads, draws, keeps time and plays on the Windows
# API as Wine implements it; it cannot show how it looks with Windows' own fonts,
# themes and DPI scaling, nor how Windows itself treats the installer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/test_display.sh
source win64/wine_prefix.sh
if ! command -v wine >/dev/null; then
    echo "windows: Wine is not installed, so the Windows build cannot be played here." >&2
    echo "windows: install Debian's wine and wine64 packages (./check does)." >&2
    exit 1
fi

out=$PWD/build/windows
zip_file=$(ls "$out"/meldina-*-win64.zip)
setup=$(ls "$out"/meldina-*-win64-setup.exe)
layout=$PWD/build/play/window_layout.txt
[ -f "$layout" ] || { echo "windows: no $layout: run win64/build.sh first" >&2; exit 1; }
start_display 1024x768x24
scratch=$(mktemp -d)
# Qt's own messages: a GUI program on Windows writes them to the debugger
# (OutputDebugString), and nowhere else. Wine 10 prints them among the warnings of its
# seh channel (the debugger exception they raise); its debugstr channel stays silent.
export WINEDEBUG=-all,warn+seh
title='Мельдина'
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok:   $*"; }

at_exit "rm -rf '$scratch'"
at_exit "wineserver -k"

echo "windows: a fresh Wine prefix"
fresh_wine_prefix "$scratch/prefix"

unzip -q "$zip_file" -d "$scratch/zip"
folder=$(ls -d "$scratch"/zip/meldina-*-win64)
echo "windows: $(basename "$zip_file"): $(du -k "$zip_file" | cut -f1) KiB, $(find "$folder" -type f | wc -l) files"

echo "== The program file"
/usr/bin/python3 win64/inspect_pe.py "$folder" "$WINEPREFIX/drive_c/windows/system32" || failures=$((failures + 1))
expected="LICENSE-Qt.txt LICENSE.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll meldina.exe platforms/qwindows.dll styles/qmodernwindowsstyle.dll"
actual=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
if [ "$actual" = "$expected" ]; then
    ok "the zip holds exactly the game, its DLLs and plugins, and the notices"
else
    fail "the zip holds: $actual"
fi
/usr/bin/python3 win64/check_notice.py "$folder/LICENSE-Qt.txt" || failures=$((failures + 1))

# Qt's messages in a Wine log, one a line, as Wine quotes them (\" \\ \n \t escaped).
qt_messages() {
    tr -d '\r' <"$1" | sed -n 's/^[0-9a-f]*:warn:seh:OutputDebugStringW L"\(.*\)"$/\1/p' | sed 's/\\n$//'
}
# Every message of Qt's in LOG is one that Wine alone makes it print
# (win64/wine_qt_messages.txt); any other, a warning above all, fails.
heard_from_qt() {  # LOG WHEN
    local unknown
    unknown=$(qt_messages "$1" | grep -Ev -f <(grep -Ev '^(#|$)' win64/wine_qt_messages.txt) || true)
    if [ -z "$unknown" ]; then ok "$2: Qt said nothing but Wine's known messages"; else fail "$2: Qt said: $unknown"; fi
}
# Starts a program, waits for its window titled "Мельдина" and sets $app and $window.
start_game() {
    game_log=$1
    shift
    "$@" >"$game_log" 2>&1 &
    app=$!
    window=$(wait_window "$title" 60) || { fail "no window titled $title appeared"; cat "$game_log"; return 1; }
}
# Closes the window through the window manager, checks the exit status and what Qt said,
# and keeps the log with the screenshots.
close_game() {
    wmctrl -i -c "$window"
    ended_cleanly "$app" "$1"
    heard_from_qt "$game_log" "$1"
    cp "$game_log" "$out/wine-$(basename "$game_log")"
}
client_shot() { import -window "$window" "$1"; }
inspect() { /usr/bin/python3 scripts/inspect_screen.py "$layout" "$@"; }
# The field on a fresh screenshot: "balls=N lead=X,Y silver=N".
field_now() { client_shot "$scratch/field.png" && inspect field "$scratch/field.png"; }
balls_shown() { [[ "$(field_now)" =~ balls=([0-9]+) ]] && ((BASH_REMATCH[1] >= $1)); }
lead_right_of() { [[ "$(field_now)" =~ lead=([-0-9]+), ]] && ((BASH_REMATCH[1] > $1)); }
# What Ctrl+C in the focused window puts on the clipboard, once it has put anything.
clipboard() { xclip -selection clipboard -o 2>/dev/null | tr -d '\r' | grep .; }
copied() {
    printf '' | xclip -selection clipboard
    xdotool key ctrl+c
    if wait_for "Ctrl+C to copy something" 30 clipboard; then clipboard; fi
}
# Qt's message box on Windows copies its title and text with Ctrl+C.
box_text() {
    focus_window "$1" || true
    copied
}
client_size() { xwininfo -id "$window" | awk '/Width:/ {width = $2} /Height:/ {height = $2} END {print width "x" height}'; }
# A screenshot of the idle window as another style would draw it in the same state: the
# count's box blanked, whose caret blinks (the pointer is kept off the window throughout).
pixels_differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }
masked_shot() {  # OUT
    local x y w h
    read -r _ x y w h < <(grep '^txt_Balls ' "$layout")
    client_shot "$scratch/unmasked.png"
    convert "$scratch/unmasked.png" -fill black -draw "rectangle $((x - 3)),$((y - 3)) $((x + w + 2)),$((y + h + 2))" "$1"
}
# The same on two shots running: a window just mapped on a busy machine may not have
# drawn itself yet.
settled_shot() {  # OUT
    cp "$1" "$1.before" 2>/dev/null || true
    masked_shot "$1" && [ -f "$1.before" ] && [ "$(pixels_differing "$1.before" "$1")" = 0 ]
}
idle_shot() {  # OUT: the idle window once it has drawn itself, the count field masked
    rm -f "$1" "$1.before"
    wait_for "the idle window drawn" 30 settled_shot "$1" || fail "the idle window did not settle"
}
xdotool mousemove 0 0

echo "== The unpacked zip: window, a round, the boxes"
# The DLLs Wine loads show that the folder holds exactly what the game loads.
WINEDEBUG=$WINEDEBUG,+loaddll start_game "$scratch/first.log" wine "$folder/meldina.exe"
# Every Qt program under Wine says one known thing at start-up: the stream is heard.
if qt_messages "$scratch/first.log" | grep -q '^qt\.qpa\.screen: '; then
    ok "Qt's messages reach the log"
else
    fail "Qt's messages do not reach the log: $(head -c 400 "$scratch/first.log")"
fi
idle_shot "$scratch/vista-idle.png"
count=$(xdotool search --onlyvisible --name "^${title}\$" | wc -l)
if [ "$count" -eq 1 ]; then ok "one top-level window titled $title"; else fail "$count windows titled $title"; fi
size=$(client_size)
if [ "$size" = 398x356 ]; then ok "client area 398x356 at 96 dpi"; else fail "client area $size"; fi
# Motif hints as Wine sets them from the window styles: flags, functions, decorations.
read -r _ functions decorations _ < <(xprop -id "$window" _MOTIF_WM_HINTS | sed 's/.*= //; s/,/ /g')
if (( (functions & 1) == 0 && (functions & (8 | 16)) == 0 && (decorations & (32 | 64)) == 0 )); then
    ok "no minimise or maximise button (Motif functions $functions, decorations $decorations)"
else
    fail "minimise or maximise offered (Motif functions $functions, decorations $decorations)"
fi
if xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (16 x 16)\|Icon (32 x 32)'; then
    ok "the window has the ball icon"
else
    fail "no window icon"
fi
client_shot "$out/wine-idle.png"
inspect captions "$out/wine-idle.png" lblBalls || fail "a caption is clipped when idle"

focus_window "$window"
xdotool key ctrl+a 5
entered=$(date +%s.%N)
xdotool key Return
# The count of balls left is captioned on the round's first tick, a frame after the
# balls appear: the shot that shows both.
round_drawn() { balls_shown 4 && inspect captions "$scratch/field.png" lbl_BallRemain; }
wait_for "the round's balls and its first tick on the field" 30 round_drawn || true
cp "$scratch/field.png" "$out/wine-round.png"  # the last shot taken
read -r balls lead < <(inspect field "$out/wine-round.png" | sed 's/balls=\([0-9]*\) lead=\([-0-9]*\),.*/\1 \2/')
# A ball that appears in the lead ball's corner is caught at once (about one round in
# twenty-five): five balls, or four.
if [ "$balls" -ge 4 ] && [ "$balls" -le 5 ] && [ "$lead" -ge 0 ] && [ "$lead" -lt 30 ]; then
    ok "$balls coloured balls and the silver lead ball in its corner"
else
    fail "$balls balls, lead ball at x $lead"
fi
inspect captions "$out/wine-round.png" lblBallRemain lbl_BallRemain lblTimePassed lbl_TimePassed \
    lblTimeRemain lbl_TimeRemain || fail "a caption is clipped in a round"
# From a standing lead ball (Esc stops it; two screenshots running agree on its place),
# so that the distance is counted from where it stood when the key came.
xdotool key Escape
lead_x="" lead_y=""
wait_for "the lead ball standing" 30 lead_stood "$window" "$layout" || fail "the lead ball does not stand after Esc"
lead=$lead_x
xdotool key Right
if wait_for "the lead ball to move right" 30 lead_right_of "$((lead + 20))"; then
    xdotool key Escape
    ok "the right arrow moved the lead ball (x $lead to $(field_now | sed 's/.*lead=\([-0-9]*\),.*/\1/'))"
else
    fail "the right arrow did not move the lead ball from x $lead"
fi

# The box opens when the game creates its window; the window manager maps it a few tens
# of milliseconds later. The check tells a 7-second round from a 6- or 8-second one; the
# benchmarks measure the clock itself.
lost_box() { xdotool search --name '^Вы проиграли!$' 2>/dev/null | sed -n 1p | grep .; }
wait_for "the loss box" 30 lost_box || true
opened=$(date +%s.%N)
lost=$(lost_box) || lost=""
after=$(printf '%.3f' "$(echo "$opened - $entered" | bc -l)")
if [ -n "$lost" ] && (( $(echo "$after >= 6.5 && $after <= 7.5" | bc -l) )); then
    ok "\"Вы проиграли!\" opened $after s after Enter, a 7-second round"
else
    fail "\"Вы проиграли!\" opened ${lost:+$after s after Enter, }not within 6.5 to 7.5 s"
fi
lost=$(wait_window 'Вы проиграли!' 30) || true
focus_window "$lost" || true
import -window root "$out/wine-lost.png"
import -window "$lost" "$out/wine-lost-box.png"
inspect bang "$out/wine-lost-box.png" || fail "the loss box's text is cut"
text=$(box_text "$lost")
if grep -qx 'Вы проиграли!' <<<"$text" && grep -qx 'Закончилось время!' <<<"$text"; then
    ok "the box reads \"Вы проиграли!\" / \"Закончилось время!\""
else
    fail "the box reads: $text"
fi
xdotool key Return
wait_no_window 'Вы проиграли!' 30 || fail "OK did not close the box"
focus_window "$window"
suggested=$(copied)
if [[ "$suggested" =~ ^[0-9]+$ ]] && ((suggested >= 5 && suggested <= 60)); then
    ok "idle again with a new count selected: $suggested"
else
    fail "no new count selected after the loss: '$suggested'"
fi
close_game "idle after a round"
loaded=$(grep -o 'Loaded L"[^"]*' "$scratch/first.log" | sed 's/.*\\//' | tr '[:upper:]' '[:lower:]' | sort -u)
unloaded=$(find "$folder" -name '*.dll' | sed 's|.*/||' | tr '[:upper:]' '[:lower:]' | grep -vxF "$loaded" || true)
if [ -z "$unloaded" ]; then
    ok "every shipped DLL and plugin was loaded"
else
    fail "shipped but never loaded: $unloaded"
fi

echo "== Bad counts, and closing at any moment"
start_game "$scratch/bad.log" wine "$folder/meldina.exe"
idle_shot "$scratch/vista-idle-again.png"
for count in abc 61; do
    focus_window "$window"
    xdotool key ctrl+a
    xdotool type "$count"
    xdotool key Return
    box=$(wait_window 'Внимание!' 30) || true
    text=$(box_text "$box")
    if grep -qx 'Число должно быть от 5 до 60' <<<"$text"; then
        ok "\"$count\" brings the \"Внимание!\" box"
    else
        fail "\"$count\" brought: $text"
    fi
    xdotool key Return
    wait_no_window 'Внимание!' 30 || fail "OK did not close the warning box"
    size=$(client_size)
    if [ "$size" = 398x356 ]; then
        ok "the window stays whole after \"$count\""
    else
        fail "the window is $size after \"$count\""
    fi
done
close_game "idle"

start_game "$scratch/round.log" wine "$folder/meldina.exe"
focus_window "$window"
xdotool key ctrl+a 2 0 Return
wait_for "the round's balls on the field" 30 balls_shown 15 || fail "the round of twenty did not start"
close_game "mid-round"

start_game "$scratch/box.log" wine "$folder/meldina.exe"
focus_window "$window"
xdotool key ctrl+a 4 Return
wait_window 'Внимание!' 30 >/dev/null || fail "no warning box"
close_game "while a box is open"

echo "== The Windows 11 style, forced"
# Wine says it is Windows 10, where Qt draws the Vista style; on Windows 11 Qt draws the
# Windows 11 style, from the same plugin. A style it refuses, Qt names on the debugger.
start_game "$scratch/eleven.log" wine "$folder/meldina.exe" -style windows11
heard_from_qt "$scratch/eleven.log" "Windows 11 style, at start-up"
size=$(client_size)
if [ "$size" = 398x356 ]; then
    ok "Windows 11 style: client area 398x356"
else
    fail "Windows 11 style: client area $size"
fi
client_shot "$out/wine-windows11.png"
inspect captions "$out/wine-windows11.png" lblBalls || fail "a caption is clipped in the Windows 11 style"
# Like with like: two starts in the Vista style draw the idle window alike, so that only
# the style can make the Windows 11 one differ.
idle_shot "$scratch/eleven-idle.png"
same=$(pixels_differing "$scratch/vista-idle.png" "$scratch/vista-idle-again.png")
if [ "$same" = 0 ]; then
    ok "two starts in the Vista style draw the idle window alike"
else
    fail "two starts in the Vista style differ in $same pixels: the style comparison is not like with like"
fi
differing=$(pixels_differing "$scratch/vista-idle.png" "$scratch/eleven-idle.png")
if [[ "$differing" =~ ^[0-9]+$ ]] && ((differing > 0)); then
    ok "drawn in the Windows 11 style: $differing pixels differ from the Vista style"
else
    fail "the Windows 11 style looks exactly like the Vista style ($differing pixels differ)"
fi
focus_window "$window"
xdotool key ctrl+a 5 Return
if wait_for "the round's balls on the field" 30 balls_shown 4; then
    ok "Windows 11 style: a round starts"
else
    fail "Windows 11 style: no round"
fi
close_game "mid-round, Windows 11 style"

echo "== The installer"
snapshot() { (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -path './windows' -prune -o -print | sort); }
snapshot >"$scratch/before"
app_id=$(sed -n 's/^!define APP_ID "\(.*\)"$/\1/p' "$out/cmake/product.nsh")
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$app_id"
if wine "$setup" /S >"$scratch/setup.log" 2>&1; then ok "silent install"; else fail "silent install failed"; fi
installed="$WINEPREFIX/drive_c/Program Files/$title"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk"
if [ -f "$installed/meldina.exe" ] && [ -f "$installed/platforms/qwindows.dll" ]; then
    ok "installed into C:\\Program Files\\$title"
else
    fail "nothing in C:\\Program Files\\$title"
fi
if [ -f "$shortcut" ]; then ok "Start-menu shortcut $title.lnk"; else fail "no Start-menu shortcut"; fi
# reg query prints in the console's code page; an export keeps the Russian intact.
wine reg export "$uninstall_key" 'C:\uninstall-entry.reg' /y >/dev/null 2>&1 || true
entry=$(iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/uninstall-entry.reg" 2>/dev/null | tr -d '\r' || true)
rm -f "$WINEPREFIX/drive_c/uninstall-entry.reg"
for value in DisplayName DisplayIcon DisplayVersion Publisher EstimatedSize UninstallString QuietUninstallString; do
    grep -q "^\"$value\"=" <<<"$entry" || fail "the uninstall entry lacks $value"
done
if grep -qx "\"DisplayName\"=\"$title\"" <<<"$entry" && grep -q '^"QuietUninstallString"=.*uninstall.exe\\" /S"$' <<<"$entry"; then
    ok "uninstall entry: $(grep -c '^"' <<<"$entry") values, DisplayName \"$title\""
else
    fail "uninstall entry: $entry"
fi
# With a certificate, the program, the installer and the uninstaller it wrote are signed:
# the signature is there, intact, by that certificate, and covers the whole file.
signed() { win64/signed_by.sh "$MELDINA_SIGN_CERT" "$1"; }
if [ -n "${MELDINA_SIGN_CERT:-}" ]; then
    for file in "$folder/meldina.exe" "$setup" "$installed/uninstall.exe"; do
        if signed "$file"; then
            ok "$(basename "$file") carries an intact signature by the release's certificate"
        else
            fail "$(basename "$file"): no intact signature by $MELDINA_SIGN_CERT"
        fi
    done
    # One byte changed in the middle of the program must break its signature.
    cp "$folder/meldina.exe" "$scratch/changed.exe"
    printf '\x90' | dd of="$scratch/changed.exe" bs=1 seek=$(($(stat -c %s "$scratch/changed.exe") / 2)) conv=notrunc 2>/dev/null
    if signed "$scratch/changed.exe"; then
        fail "a changed program still verifies"
    else
        ok "the signature covers the program: one byte changed breaks it"
    fi
fi
start_game "$scratch/installed.log" wine "C:\\Program Files\\$title\\meldina.exe" &&
    ok "the installed game shows its window" && close_game "(installed)"
wine "C:\\Program Files\\$title\\uninstall.exe" /S >/dev/null 2>&1 || true
# The uninstaller runs on from a copy of itself in the temporary folder.
wait_for "the uninstaller to remove $installed" 30 eval "[ ! -e '$installed' ]" || true
wineserver -w
snapshot >"$scratch/after"
if diff "$scratch/before" "$scratch/after" >"$scratch/left"; then
    ok "silent uninstall left no file or folder behind"
else
    fail "the uninstall left a difference: $(cat "$scratch/left")"
fi
if wine reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "the uninstall entry is still there"
else
    ok "the uninstall entry is gone"
fi

echo "== The rules' and the session's tests on Windows"
for layer in rules session; do
    if wine "$out/cmake/tests/$layer/${layer}_tests.exe" >"$scratch/$layer.log" 2>&1; then
        ok "$layer tests: $(grep -a 'PASSED' "$scratch/$layer.log" | tr -d '\r')"
    else
        tail -n 30 "$scratch/$layer.log"
        fail "the $layer tests failed under Wine"
    fi
done

if [ "$failures" -ne 0 ]; then
    echo "windows: $failures checks failed"
    exit 1
fi
echo "windows: all checks passed"
