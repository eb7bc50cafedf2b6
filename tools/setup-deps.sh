#!/usr/bin/env bash
# Installs the Debian packages Hueset builds, runs and tests with; does nothing when all are present.
# With --fuzz, also the clang and libFuzzer that the fuzz targets build with (tools/fuzz.sh).
# With --web, also what the browser build needs (tools/web/build.sh): emscripten, the acorn its
# optimizer runs under node, dpkg-dev and the archive keyring for the libraries' Debian sources.
# With --web-test, also what the page's check runs with (tools/web/test.sh): Chromium, and npm
# unless there is one.
# Options may be combined.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libepoxy-dev libegl-dev libgles-dev libgl1-mesa-dri
    libfreetype-dev libfontconfig-dev fontconfig fonts-dejavu-core fonts-font-awesome
    libpng-dev libjpeg62-turbo-dev libexif-dev libgif-dev libcairo2-dev poppler-utils
    libspdlog-dev nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libcpp-httplib-dev libv4l-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-format clang-tidy
    appstream groff-base python3
)
for option in "$@"; do
    case "$option" in
        --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
        --web) packages+=(emscripten node-acorn dpkg-dev debian-archive-keyring libfmt-dev) ;;
        # npm may come with a node of another origin, whose own npm Debian's package would clash with.
        --web-test) packages+=(chromium); command -v npm >/dev/null || packages+=(npm) ;;
        *) echo "usage: $0 [--fuzz] [--web] [--web-test]" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
