# Sourced by the end-to-end checks of a finished picture's files: runs GAME headless in a 720 x 1280
# window on the fixture "tiny" with SCRIPT, its pictures folder named by XDG_PICTURES_DIR inside a
# fresh OUT, and ends the check when the run fails.
# Usage: play_tiny GAME ASSETS SCRIPT OUT
play_tiny() {
    rm -rf "$4"
    mkdir -p "$4"
    XDG_PICTURES_DIR="$4/pictures" "$1" --headless --size 720x1280 --assets "$2" \
        --data-dir "$4/data" --picture tiny --script "$3" --screenshot-dir "$4" || exit 1
}
