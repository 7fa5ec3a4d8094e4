#!/usr/bin/env bash
# Builds the libraries of the browser build (WebAssembly) from Debian's source packages, once,
# into a cache folder outside the build tree: SDL2, SDL2_mixer (WAV only), SDL2_ttf (no text
# shaping library), FreeType, Bullet and SQLite. Installs the compiler first when it is missing.
# Only the parts the game uses are built, several libraries at a time. A library's stamp under
# prefix/.built/ holds the key of its recipe: a changed recipe or compiler builds it (and what is
# built on it) again; delete its stamp to rebuild it anyway.
# Prints the prefix folder as its last line. Run by `./run.sh --web`; may be run on its own.
#   WEB_DEPS_CACHE  the cache folder (default: ${XDG_CACHE_HOME:-$HOME/.cache}/sticker-drop-web)
set -euo pipefail

CACHE=${WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sticker-drop-web}
PREFIX=$CACHE/prefix
SOURCES=$CACHE/sources
BUILDS=$CACHE/builds
LOGS=$CACHE/logs
STAMPS=$PREFIX/.built
JOBS=${WEB_DEPS_JOBS:-$(nproc)}
WEB_PACKAGES=(emscripten dpkg-dev tcl make cmake ninja-build)
SOURCE_LIST=/etc/apt/sources.list.d/sticker-drop-web-src.sources
# Emscripten's own scripts load node modules from Debian's folder.
export NODE_PATH=/usr/share/nodejs

source "$(dirname "${BASH_SOURCE[0]}")/deps.sh"

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)


# apt-get source needs deb-src entries: mirror the configured Debian archive's binary entries.
ensure_source_entries() {
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
    return 0
  fi
  local entries
  entries=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk -v RS= -v ORS='\n\n' '/Types:[^\n]*deb/ && /URIs:[^\n]*debian/ && !/debian-security/' |
    sed -e 's/^Types:.*/Types: deb-src/')
  if [ -z "$entries" ]; then
    entries=$(grep -h '^deb .*debian' /etc/apt/sources.list 2>/dev/null | grep -v security | sed 's/^deb /deb-src /')
  fi
  if [ -z "$entries" ]; then
    echo "No Debian archive found in the apt sources to fetch source packages from." >&2
    exit 1
  fi
  echo "Adding source package entries for the configured Debian archive"
  if grep -q '^deb-src ' <<<"$entries"; then
    printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "${SOURCE_LIST%.sources}.list" >/dev/null
  else
    printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "$SOURCE_LIST" >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -qq
}

# Unpacks a Debian source package (patches applied) once; prints its folder.
fetch_source() {
  local package=$1
  mkdir -p "$SOURCES/$package"
  local dir
  dir=$(find "$SOURCES/$package" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$SOURCES/$package" && apt-get source -qq "$package" >"$LOGS/$package-source.log" 2>&1) || {
      echo "Fetching the source of $package failed; see $LOGS/$package-source.log" >&2
      exit 1
    }
    dir=$(find "$SOURCES/$package" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake project with the browser compiler; with --targets
# T... -- builds only those targets and leaves the installing to the caller.
cmake_library() {
  local name=$1 source=$2 targets=()
  shift 2
  if [ "${1:-}" = --targets ]; then
    shift
    while [ "$1" != -- ]; do targets+=("$1"); shift; done
    shift
  fi
  rm -rf "${BUILDS:?}/$name"
  emcmake cmake -S "$source" -B "$BUILDS/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$BUILDS/$name" -j "$JOBS" --target "${targets[@]}"
  else
    cmake --build "$BUILDS/$name" -j "$JOBS"
    cmake --install "$BUILDS/$name"
  fi
}

# The subsystems the game calls (video with GL ES, events, audio, joystick for the game
# controller, timers); the 2D renderer, haptics, sensors, power, locale, the file system paths,
# the USB controller drivers and the desktop's stand-in drivers stay out.
build_sdl2() {
  local source
  source=$(fetch_source libsdl2)
  cmake_library sdl2 "$source" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_THREADS=OFF \
    -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF
}

build_freetype() {
  local source
  source=$(fetch_source freetype)
  cmake_library freetype "$source" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
}

build_sdl2_mixer() {
  # All the game's sounds are 16-bit PCM WAV files.
  local source
  source=$(fetch_source libsdl2-mixer)
  cmake_library sdl2_mixer "$source" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF
}

build_sdl2_ttf() {
  local source
  source=$(fetch_source libsdl2-ttf)
  cmake_library sdl2_ttf "$source" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
}

# The three libraries the game links (rigid bodies, collision, maths), without the soft-body,
# inverse-dynamics and common libraries the project builds beside them.
build_bullet() {
  local source lib
  source=$(fetch_source bullet)
  cmake_library bullet "$source" --targets LinearMath BulletCollision BulletDynamics -- \
    -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DUSE_DOUBLE_PRECISION=OFF -DINSTALL_LIBS=ON \
    -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
  for lib in LinearMath BulletCollision BulletDynamics; do
    cmake --install "$BUILDS/bullet/src/$lib"
  done
  install -m 644 "$source/src/btBulletCollisionCommon.h" "$source/src/btBulletDynamicsCommon.h" \
    "$PREFIX/include/bullet/"
}

# SQLite as its single-file amalgamation (generated by its own makefile with tclsh), one
# thread only.
build_sqlite() {
  local source out=$BUILDS/sqlite
  source=$(fetch_source sqlite3)
  rm -rf "$out" && mkdir -p "$out"
  (cd "$out" && "$source/configure" --disable-tcl >/dev/null && make -j "$JOBS" sqlite3.c sqlite3.h)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$PREFIX/include/"
}

# What each library is built on: a library is built again when one of these is.
declare -A BUILT_ON=([sdl2_mixer]="sdl2" [sdl2_ttf]="sdl2 freetype")
LIBRARIES=(sdl2 freetype sdl2_mixer sdl2_ttf bullet sqlite)

# A library's key: its recipe, the shared build steps, the compiler's version and the keys of the
# libraries it is built on. Its stamp holds the key it was built with; another key builds it again.
recipe_key() {
  local name=$1 base
  {
    declare -f "build_$name" cmake_library fetch_source
    echo "$COMPILER"
    for base in ${BUILT_ON[$name]:-}; do cat "$STAMPS/$base"; done
  } | sha256sum | cut -d' ' -f1
}

is_current() { [ -f "$STAMPS/$1" ] && [ "$(cat "$STAMPS/$1")" = "$(recipe_key "$1")" ]; }

# Builds one library unless its stamp holds its current key; its output goes to a log.
step() {
  local name=$1
  is_current "$name" && return 0
  echo "Building $name for the browser (log: $LOGS/$name.log)"
  local started=$SECONDS
  rm -f "$STAMPS/$name"
  # In the background so that the recipe stops at its first failing command.
  "build_$name" >"$LOGS/$name.log" 2>&1 &
  if ! wait $!; then
    echo "Building $name failed; the end of its log:" >&2
    tail -n 30 "$LOGS/$name.log" >&2
    return 1
  fi
  local key
  key=$(recipe_key "$name")
  echo "$key" >"$STAMPS/$name"
  echo "  $name built in $((SECONDS - started)) s"
}

# Builds the given libraries one after the other; stops at the first that fails.
lane() {
  local name
  for name in "$@"; do
    step "$name"
  done
}

# The same at the lowest priority, for the libraries nothing waits for.
side_lane() {
  renice -n 19 -p "$BASHPID" >/dev/null
  lane "$@"
}

install_missing_packages "${WEB_PACKAGES[@]}"
COMPILER=$(emcc --version | sed -n 1p)
mkdir -p "$SOURCES" "$BUILDS" "$LOGS" "$STAMPS"
stale=0
for library in "${LIBRARIES[@]}"; do
  is_current "$library" || stale=1
done
[ "$stale" = 0 ] || ensure_source_entries
# Configuring runs its compiler checks one after another on one core, and SDL2's (four minutes on
# two cores) holds up SDL2_mixer and SDL2_ttf: the libraries nothing waits for build beside it, at
# the lowest priority so that they take no time from it. SDL2_ttf needs SDL2 and FreeType.
lane sdl2 sdl2_mixer &
sdl_lane=$!
side_lane freetype &
freetype_lane=$!
side_lane bullet &
bullet_lane=$!
side_lane sqlite &
sqlite_lane=$!
failed=0
wait "$sdl_lane" || failed=1
wait "$freetype_lane" || failed=1
if [ "$failed" = 0 ]; then
  # Each lane starts as a job of its own: a shell function tested with || would not stop at a
  # failing command.
  lane sdl2_ttf &
  wait $! || failed=1
fi
wait "$bullet_lane" || failed=1
wait "$sqlite_lane" || failed=1
[ "$failed" = 0 ] || exit 1
echo "$PREFIX"
