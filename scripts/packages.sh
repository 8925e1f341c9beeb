# The Debian packages the program and its tests need (sourced by run.sh and test.sh).
# shellcheck disable=SC2034
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev libxcb1-dev libicu-dev
                fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n tzdata)
# libglib2.0-bin: gio, GLib's reader of desktop entries, checks the autostart entry.
# dbus, python3-dbus, python3-gi: a session bus and a notification service of the test's own.
# at-spi2-core, python3-pyatspi: what a screen reader finds, read through the accessibility bus.
TEST_PACKAGES=(libglib2.0-bin xvfb xauth openbox xdotool x11-utils libsm-dev libice-dev weston qt6-wayland
               fonts-noto-cjk desktop-file-utils imagemagick dbus python3-dbus python3-gi
               at-spi2-core python3-pyatspi)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# scripts/lint.sh: the formatting and clang-tidy gates.
LINT_PACKAGES=(clang-format clang-tidy)
PACKAGE_PACKAGES=(dpkg-dev debhelper file binutils lintian appstream desktop-file-utils)
# bench/tickphase.sh reads the clock row through the accessibility bus.
BENCH_PACKAGES=(xvfb xauth dbus at-spi2-core python3-pyatspi)
