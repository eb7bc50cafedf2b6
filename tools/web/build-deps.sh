#!/usr/bin/env bash
# Builds the C libraries the browser build of Hueset links, with emscripten, from Debian's source
# packages, into build/web-deps/prefix. Running it again with everything in place does nothing.
#
#   tools/web/build-deps.sh [-jN]
#
# The sources come through apt-get source with an apt configuration of our own under
# build/web-deps/apt (its own sources list, package lists and cache): the machine's apt setup is
# never read or changed. apt checks the signed release file and every file's checksum against it.
# Each package is pinned to the version the main suite serves, so two runs build the same code.
#
# emscripten's own ports of these libraries download their sources at build time, and -lSDL2 or
# -sUSE_SDL=2 switches a port on silently; that is why everything here is built from Debian's
# sources and later linked by path with the ports switched off.
#
# Built without -pthread: threads need a cross-origin isolated page, which an ordinary page is not.
#
# What is in, and why:
#   zlib          libpng and FreeType need it. Its CMake build refers to a Windows file that
#                 Debian's source leaves out, so its sources are compiled directly.
#   libpng        pictures, textures and screenshots (PNG encoding and decoding).
#   libjpeg-turbo photos from the player; no SIMD in WebAssembly, and emscripten's 32-bit size_t
#                 and long have to be told to its configure checks.
#   FreeType      all text and icons.
#   SDL2          the window (a canvas), input, the GL context and the sound device.
#   SDL2_mixer    the game's sounds, which are all WAV files: every other decoder is left out.
#   giflib        replay GIF export; small, plain C.
#   libexif       turning JPEG photos upright; small, plain C.
# What is out, and why:
#   cairo         printable PDF sheets; a large stack (pixman, fontconfig, more) for one feature,
#                 which the web build switches off with a message to the player.
#   libcurl       web requests; a browser page goes through fetch instead.
#   libv4l2       webcams; a browser reaches the camera through its own media interfaces.
#   libepoxy      loads desktop GL functions; WebGL2 is reached through <GLES3/gl3.h>.
#   fontconfig    the browser build finds its fonts by file, packaged with the assets.
#   OpenSSL       only hashing and test servers use it; the game's hash does without.
#   nlohmann/json, spdlog, fmt: header-only, compiled as they are; their headers are copied from
#                 the host's packages (those folders only) and described by small CMake configs.
set -euo pipefail

jobs="${1:--j4}"
case "$jobs" in -j[1-9]*) ;; *) echo "usage: $0 [-jN]" >&2; exit 2 ;; esac

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$root/build/web-deps"
prefix="$work/prefix"
apt_dir="$work/apt"
src_dir="$work/src"
obj_dir="$work/obj"
stamps="$prefix/stamps"

# name, source package and pinned version.
packages=(
    "zlib zlib 1:1.2.13.dfsg-1"
    "libpng libpng1.6 1.6.39-2+deb12u5"
    "libjpeg-turbo libjpeg-turbo 1:2.1.5-2"
    "freetype freetype 2.12.1+dfsg-5+deb12u4"
    "sdl2 libsdl2 2.26.5+dfsg-1"
    "sdl2-mixer libsdl2-mixer 2.6.2+dfsg-2"
    "giflib giflib 5.2.1-2.5+deb12u1"
    "libexif libexif 0.6.24-1+deb12u1"
)

# The same flags for every library, so that they agree with the game's link (no threads).
export CFLAGS="-O2"
export CXXFLAGS="-O2"
export SOURCE_DATE_EPOCH=1700000000
# emcc runs its JavaScript optimizer (at -O1 and above) under node, which must find Debian's acorn.
acorn="$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/node_modules/acorn$\|/nodejs/acorn$' || true)"
[ -n "$acorn" ] || { echo "build-deps: node-acorn is missing (apt-get install node-acorn)" >&2; exit 1; }
export NODE_PATH="$(dirname "$acorn")${NODE_PATH:+:$NODE_PATH}"

for tool in emcc emcmake emconfigure emar cmake apt-get dpkg-source; do
    command -v "$tool" >/dev/null || { echo "build-deps: $tool is missing" >&2; exit 1; }
done

stamp_of() { echo "$stamps/$1-${2//[:+~]/_}"; }

all_present=true
for entry in "${packages[@]}"; do
    read -r name package version <<<"$entry"
    [ -e "$(stamp_of "$name" "$version")" ] || all_present=false
done
[ -e "$stamps/headers" ] || all_present=false
if $all_present; then
    exit 0
fi

mkdir -p "$apt_dir/etc" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src_dir" "$obj_dir" \
         "$prefix/include" "$prefix/lib/pkgconfig" "$stamps"
cat >"$apt_dir/etc/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
EOF
apt_options=(
    -o "Dir::Etc::sourcelist=$apt_dir/etc/sources.list"
    -o "Dir::Etc::sourceparts=-"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    # The lists live in our build tree, which apt's unprivileged download user may not reach.
    -o "APT::Sandbox::User=$(id -un)"
)
lists_fresh=false

# Unpacks `package` at `version` into $src_dir/<name> once; apt verifies the .dsc and every file.
fetch() {
    local name="$1" package="$2" version="$3"
    local target="$src_dir/$name"
    if [ -e "$target/.fetched-${version//[:+~]/_}" ]; then
        return
    fi
    if ! $lists_fresh; then
        apt-get "${apt_options[@]}" -qq update
        lists_fresh=true
    fi
    rm -rf "$target" "$src_dir/tmp-$name"
    mkdir -p "$src_dir/tmp-$name"
    (cd "$src_dir/tmp-$name" && apt-get "${apt_options[@]}" -qq source "$package=$version" >/dev/null)
    local unpacked
    unpacked="$(find "$src_dir/tmp-$name" -mindepth 1 -maxdepth 1 -type d | head -n1)"
    mv "$unpacked" "$target"
    rm -rf "$src_dir/tmp-$name"
    touch "$target/.fetched-${version//[:+~]/_}"
}

# Runs a step with its output in a log file; on failure shows the end of the log and stops.
logged() {
    local log="$1"
    shift
    if ! "$@" >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "build-deps: failed; the whole output is in $log" >&2
        exit 1
    fi
}

cmake_build() {
    local name="$1"
    shift
    rm -rf "$obj_dir/$name"
    logged "$obj_dir/$name.configure.log" emcmake cmake -S "$src_dir/$name" -B "$obj_dir/$name" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    logged "$obj_dir/$name.build.log" cmake --build "$obj_dir/$name" "$jobs"
    logged "$obj_dir/$name.install.log" cmake --install "$obj_dir/$name"
}

# Compiles the listed C files of a source tree into one static library in the prefix. Flags for
# the compiler come first, up to a lone "--".
compile_archive() {
    local name="$1" library="$2" source_root="$3"
    shift 3
    local flags=()
    while [ "$1" != "--" ]; do
        flags+=("$1")
        shift
    done
    shift
    local out="$obj_dir/$name"
    rm -rf "$out" "$out.log"
    mkdir -p "$out"
    local objects=() pids=() failed=false
    for source in "$@"; do
        local object="$out/$(basename "${source%.c}").o"
        emcc $CFLAGS "${flags[@]}" -c "$source_root/$source" -I"$source_root" -o "$object" 2>>"$out.log" &
        pids+=($!)
        objects+=("$object")
        if [ "${#pids[@]}" -ge "${jobs#-j}" ]; then
            wait "${pids[0]}" || failed=true
            pids=("${pids[@]:1}")
        fi
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=true
    done
    if $failed; then
        tail -n 30 "$out.log" >&2
        echo "build-deps: $name failed to compile; the whole output is in $out.log" >&2
        exit 1
    fi
    rm -f "$prefix/lib/$library"
    emar rcs "$prefix/lib/$library" "${objects[@]}"
}

build_zlib() {
    local s="$src_dir/zlib"
    compile_archive zlib libz.a "$s" -DHAVE_UNISTD_H -DHAVE_STDARG_H -- adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c \
        gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
    cp "$s/zlib.h" "$s/zconf.h" "$prefix/include/"
}

build_libpng() {
    cmake_build libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
        -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
        -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=OFF
}

build_libjpeg-turbo() {
    cmake_build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
        -DWITH_JAVA=OFF -DSIZE_T=4 -DUNSIGNED_LONG=4
}

build_freetype() {
    cmake_build freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_sdl2() {
    cmake_build sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}

build_sdl2-mixer() {
    cmake_build sdl2-mixer -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=OFF
}

build_giflib() {
    local s="$src_dir/giflib"
    compile_archive giflib libgif.a "$s" -- dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c \
        openbsd-reallocarray.c quantize.c
    cp "$s/gif_lib.h" "$prefix/include/"
}

# Its sources carry no configure script (Debian makes one at package build time), so they are
# compiled directly with the two headers configure would have written.
build_libexif() {
    local s="$src_dir/libexif" generated="$obj_dir/libexif-generated"
    rm -rf "$generated"
    mkdir -p "$generated/libexif"
    cat >"$generated/config.h" <<'EOF_CONFIG'
#define GETTEXT_PACKAGE "libexif-12"
#define HAVE_LOCALTIME_R 1
EOF_CONFIG
    echo '#include <stdint.h>' >"$generated/libexif/_stdint.h"
    local sources=(libexif/exif-byte-order.c libexif/exif-content.c libexif/exif-data.c libexif/exif-entry.c
        libexif/exif-format.c libexif/exif-ifd.c libexif/exif-loader.c libexif/exif-log.c libexif/exif-mem.c
        libexif/exif-mnote-data.c libexif/exif-tag.c libexif/exif-utils.c libexif/exif-gps-ifd.c)
    for maker in apple canon fuji olympus pentax; do
        for source in "$s/libexif/$maker"/*.c; do
            sources+=("libexif/$maker/$(basename "$source")")
        done
    done
    compile_archive libexif libexif.a "$s" -I"$generated" -- "${sources[@]}"
    mkdir -p "$prefix/include/libexif"
    for header in exif-byte-order exif-content exif-data exif-data-type exif-entry exif-format exif-ifd \
        exif-loader exif-log exif-mem exif-mnote-data exif-tag exif-utils; do
        cp "$s/libexif/$header.h" "$prefix/include/libexif/"
    done
    cp "$generated/libexif/_stdint.h" "$prefix/include/libexif/"
    cat >"$prefix/lib/pkgconfig/libexif.pc" <<EOF_PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: libexif
Description: Library for easy access to EXIF data
Version: 0.6.24
Libs: -L\${libdir} -lexif
Cflags: -I\${includedir}
EOF_PC
}

# The header-only libraries, with configs that find_package reads in place of the host's.
install_headers() {
    rm -rf "$prefix/include/nlohmann" "$prefix/include/spdlog" "$prefix/include/fmt"
    cp -a /usr/include/nlohmann /usr/include/spdlog /usr/include/fmt "$prefix/include/"
    mkdir -p "$prefix/lib/cmake/nlohmann_json" "$prefix/lib/cmake/spdlog"
    nlohmann_version="$(dpkg-query -W -f='${Version}' nlohmann-json3-dev | sed 's/-.*//')"
    cat >"$prefix/lib/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" <<'EOF'
# nlohmann/json, header-only, from the headers copied beside this prefix's other libraries.
if(NOT TARGET nlohmann_json::nlohmann_json)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
EOF
    cat >"$prefix/lib/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake" <<EOF
set(PACKAGE_VERSION "$nlohmann_version")
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
    set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
    set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
EOF
    cat >"$prefix/lib/cmake/spdlog/spdlogConfig.cmake" <<'EOF'
# spdlog and fmt, both header-only, from the headers copied beside this prefix's other libraries.
if(NOT TARGET spdlog::spdlog)
    add_library(spdlog::spdlog INTERFACE IMPORTED)
    set_target_properties(spdlog::spdlog PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include"
        INTERFACE_COMPILE_DEFINITIONS "SPDLOG_HEADER_ONLY;SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
endif()
EOF
    touch "$stamps/headers"
}

for entry in "${packages[@]}"; do
    read -r name package version <<<"$entry"
    stamp="$(stamp_of "$name" "$version")"
    [ -e "$stamp" ] && continue
    echo "build-deps: $name $version"
    fetch "$name" "$package" "$version"
    "build_$name"
    rm -f "$stamps/$name"-*
    touch "$stamp"
done
[ -e "$stamps/headers" ] || install_headers
echo "build-deps: libraries in $prefix"
