# make play: install what is missing, build, and start the game.
# make test: install what is missing, build, and run every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test build deps test-deps clean

play: build
	./$(BUILD)/quelmora

test: test-deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target quelmora

deps:
	tools/install-deps build

test-deps:
	tools/install-deps test

clean:
	rm -rf $(BUILD)
