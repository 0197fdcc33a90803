# A Wine prefix of its own for the programs a check or a measure plays under Wine.
# Sourced by win64/check_windows.sh and bench/wine.sh; WINEDEBUG is theirs to set.
#   fresh_wine_prefix DIR   makes a 64-bit prefix in DIR and exports WINEPREFIX for it;
#                           returns once Wine has finished setting it up

fresh_wine_prefix() {
    export WINEPREFIX=$1 WINEARCH=win64
    # Mono and Gecko cannot be fetched here, and the game needs neither; and the
    # Start-menu shortcut is not to become a launcher in this machine's own menus.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    wineboot -i >/dev/null 2>&1
    wineserver -w
}
