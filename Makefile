# Nusakerja: one-command set-up, build, run and test on a fresh Debian 12 machine.
#   make run    build everything, start the community server with demo content, open the window
#   make test   build everything and run every test suite
#   make build  build only
#   make bench  run the benchmarks and print their figures

SHELL := /bin/bash
.DEFAULT_GOAL := build

BUILD_DIR := build
DIST_DIR := dist
CMAKE_BUILD_TYPE ?= RelWithDebInfo
# Warnings are errors in CI (CI=true) and may be made so locally with WERROR=ON.
WERROR ?= $(if $(filter true,$(CI)),ON,OFF)

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Debian packages the build, the tests and `make run` need.
APT_PACKAGES := build-essential cmake ninja-build pkg-config git \
  libboost-dev libsqlite3-dev sqlite3 libsodium-dev nlohmann-json3-dev libbrotli-dev brotli \
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev \
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver xvfb xauth dbus-x11 xdg-utils xdotool \
  chromium chromium-driver binutils-mingw-w64-x86-64 imagemagick webp librsvg2-bin \
  fonts-dejavu-core ghostscript poppler-utils nodejs

.PHONY: deps apt-deps npm-deps frontend native build test test-native test-frontend test-e2e test-desktop test-windows run bench clean

deps: apt-deps npm-deps

apt-deps:
	@missing=$$(for p in $(APT_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing Debian packages:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

node_modules/.installed: package-lock.json
	npm ci --no-audit --no-fund
	@touch $@

npm-deps: node_modules/.installed

frontend: npm-deps
	npm run build

native: apt-deps frontend
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(CMAKE_BUILD_TYPE) \
	  -DNUSAKERJA_WERROR=$(WERROR) -DNUSAKERJA_DIST_DIR=$(CURDIR)/$(DIST_DIR)
	cmake --build $(BUILD_DIR)

build: deps frontend native

test: build
	scripts/test-all.sh

run: build
	scripts/run.sh

bench: build
	scripts/bench.sh

clean:
	rm -rf $(BUILD_DIR) $(DIST_DIR)
