# Shared by run.sh, test.sh, bench.sh and .ci/run, which source it from the project's root.

export LANG=C.UTF-8

build_packages=(g++ cmake ninja-build ccache mold qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n
    libgl-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
    fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho
    libjpeg62-turbo-dev qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
    qt6-webengine-dev)

# What the installed program opens through beyond its own libraries: the manual and folders, and the printers.
desktop_packages=(xdg-utils cups)

# What the tests use beyond the build: a private printer queue, PDF pages read back, a video clip, a real display,
# certificates that only the tests trust, and the sources of a locale that writes numbers with a decimal comma.
test_packages=(cups cups-bsd poppler-utils ffmpeg xvfb xauth openbox xdotool openssl libnss3-tools locales)

# install_packages NAME...: installs those that are missing.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This isn't Debian, so nothing is installed for you. These packages or their like are needed: $*" >&2
        return
    fi
    local package missing=() sudo=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET FOLDER [TARGET...]
build() {
    local preset=$1 folder=$2
    shift 2
    [[ -f $folder/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
    cmake --build "$folder" --parallel "$(nproc)" ${1:+--target "$@"}
}

# run_tests FOLDER [CTEST ARGUMENT...]: without a display, and with a temporary folder of their own.
run_tests() (
    folder=$1
    shift
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    unset DISPLAY WAYLAND_DISPLAY
    TMPDIR=$scratch XDG_RUNTIME_DIR=$scratch \
        ctest --test-dir "$folder" --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
)
