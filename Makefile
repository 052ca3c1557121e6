# Top-level entry points. `make test` and `make run` install missing packages first.
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)

.PHONY: deps configure build test run install bench verify-suite clean

deps:
	./tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	@if [ -x $(BUILD)/bin/arvendel ]; then cd data && ../$(BUILD)/bin/arvendel; \
	else cd data && ../$(BUILD)/bin/sablemir; fi

# Speed and memory against the peer engines; writes docs/performance.md. Not part of `test`.
bench: build
	./bench/install-peers.sh
	python3 bench/bench.py --build $(BUILD) $(BENCH_ARGS)

# Checks with Stockfish that every bm of the shipped tactics suite is the clear best move.
verify-suite:
	./tools/install-stockfish.sh
	python3 tools/verify-suite.py data/suites/tactics.epd

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
