# make play:    install what is missing, build the game alone (no tests) and start it.
# make solo:    the same, and start the game against the computer (quelmora-solo).
# make test:    install what is missing, build everything with warnings as errors, run every test.
# make build:   what make play does, without starting the game.
# make install: install the game built by make play or make build (PREFIX, DESTDIR as usual).
# make release: from a clean tree, dist/ with the source tarball, the Debian package, the Windows zip
#               (when mingw-w64 is there) and SHA256SUMS over them (tools/make-release).
# CMAKE_FLAGS adds options to both configure steps, e.g. CMAKE_FLAGS=-DCMAKE_PREFIX_PATH=/opt/x.
# The flag sets themselves are CMakePresets.json's presets (play, test), which CI and tools/ use too.
BUILD ?= build
PLAY_BUILD ?= build-play
# The processors online: getconf answers on Linux, macOS and the BSDs alike.
JOBS ?= $(shell getconf _NPROCESSORS_ONLN 2>/dev/null || sysctl -n hw.ncpu 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
PREFIX ?=

.PHONY: play solo test build install release deps test-deps clean

play: build
	./$(PLAY_BUILD)/quelmora

solo: build
	./$(PLAY_BUILD)/quelmora-solo

test: test-deps
	cmake --preset test -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

build: deps
	cmake --preset play -B $(PLAY_BUILD) $(CMAKE_FLAGS)
	cmake --build $(PLAY_BUILD) -j $(JOBS)

# Installs what is built and builds nothing, so that `sudo make install` leaves no files owned by
# root in the build directory. DESTDIR reaches cmake --install through the environment.
install:
	@test -x $(PLAY_BUILD)/quelmora || { echo "make install: run make build first" >&2; exit 1; }
	cmake --install $(PLAY_BUILD) $(if $(PREFIX),--prefix "$(PREFIX)")

# CMAKE_FLAGS reaches the package's configure step, e.g. CMAKE_FLAGS=-DQUELMORA_MAINTAINER=...
release: deps
	CMAKE_FLAGS="$(CMAKE_FLAGS)" tools/make-release

deps:
	tools/install-deps build

test-deps:
	tools/install-deps test

# Every build folder: the two above, the other presets' (CMakePresets.json) and CI's; and make
# release's dist/.
clean:
	rm -rf $(BUILD) $(PLAY_BUILD) build-portable build-sanitize build-bench build-fuzz build-libcxx \
	  build-windows build-deb build-ci-play build-ci-no-gtest dist
