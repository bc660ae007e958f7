# Shared by scripts/play and scripts/test: install what is missing, configure, build.
# Sourced, not run. Expects ROOT to be the checkout and BUILD_DIR the build folder.

TARROWIN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libimgui-dev libstb-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libsqlite3-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool
  appstream desktop-file-utils gettext
)

# What scripts/package needs besides.
TARROWIN_PACKAGE_TOOLS=(debhelper dpkg-dev fakeroot lintian)

# The packages of TARROWIN_PACKAGES, or of the arrays named, that are not installed.
missing_packages() {
  local p list all
  local -a wanted=()
  for list in "${@:-TARROWIN_PACKAGES}"; do
    all="$list[@]"
    wanted+=("${!all}")
  done
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

# Installs what missing_packages names (the same arguments).
install_missing() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "tarrowin: these packages are missing and there is no sudo to install them: $(echo $missing)" >&2
      return 1
    fi
  fi
  echo "tarrowin: installing $(echo $missing)" >&2
  if ! $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null; then
    echo "tarrowin: apt-get update failed; cannot install $(echo $missing)" >&2
    return 1
  fi
  # shellcheck disable=SC2086
  if ! $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null; then
    echo "tarrowin: could not install: $(echo $missing)" >&2
    return 1
  fi
}

# Configures BUILD_DIR with the build type and any further CMake arguments, and
# builds it; Ninja's progress lines are left out, warnings and errors shown.
# Fails when the build fails.
configure_and_build() {
  local build_type=$1; shift
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@" >/dev/null || return 1
  local status=0
  # BUILD_TARGETS, when set, names the only targets to build.
  (set -o pipefail; cmake --build "$BUILD_DIR" ${BUILD_TARGETS:+--target $BUILD_TARGETS} -- -j"${TARROWIN_JOBS:-$(nproc)}" |
    { grep -v '^\[' || true; }) ||
    status=$?
  return "$status"
}
