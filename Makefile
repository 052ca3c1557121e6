# Top-level entry points. `make test` and `make run` install missing packages first.
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)

PGO_BUILD ?= build-pgo

.PHONY: deps configure build test run install bench pgo clean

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

# Profile-guided build in $(PGO_BUILD): an instrumented sablemir, a training run of `bench`
# and `perft 5` in a scratch folder, then both programs rebuilt with the profile.
pgo: deps
	cmake -S . -B $(PGO_BUILD) -DCMAKE_BUILD_TYPE=Release -DENGINE_PGO=generate
	cmake --build $(PGO_BUILD) -j $(JOBS) --target sablemir
	find $(PGO_BUILD) -name '*.gcda' -delete
	work=$$(mktemp -d) && cd $$work && $(CURDIR)/$(PGO_BUILD)/bin/sablemir bench >/dev/null && \
	  $(CURDIR)/$(PGO_BUILD)/bin/sablemir perft 5 >/dev/null && cd / && rm -rf $$work
	cmake -S . -B $(PGO_BUILD) -DENGINE_PGO=use
	cmake --build $(PGO_BUILD) -j $(JOBS)

# Speed and memory against the peer engines, measured on the profile-guided build; writes
# docs/performance.md. Not part of `test`.
bench: pgo
	./bench/install-peers.sh
	python3 bench/bench.py --build $(PGO_BUILD) $(BENCH_ARGS)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(PGO_BUILD)
