# Top-level entry points. `make test` and `make run` install missing packages first.
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)

PGO_BUILD ?= build-pgo

.PHONY: deps configure build test sanitize-build sanitize tsan fuzz run install uninstall bench pgo verify-suite clean

deps:
	./tools/install/install-deps.sh

# Where `make install` puts the programs; Arvendel also looks for its shipped data there.
PREFIX ?= /usr/local

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The engine, book, configuration, sablemir and their tests under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, optimised with debug information), with the fuzz
# targets replaying their corpora. Any report fails the run.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1 \
	UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
sanitize-build: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-asan -j $(JOBS)

sanitize: sanitize-build
	cd build-asan && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# Sablemir under ThreadSanitizer (clang, optimised with debug information) in build-tsan, and
# the tests that drive its threads (the protocol tests and the property fuzzer) with four
# search threads. Any report fails the run.
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:abort_on_error=1:second_deadlock_stack=1
tsan: deps
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSAN=ON -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-tsan -j $(JOBS) --target sablemir
	cd build-tsan && $(TSAN_ENV) ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target of tests/fuzz/ for FUZZ_SECONDS on its committed corpus, FUZZ_JOBS at
# a time; new inputs go to build-asan/fuzz/, findings to build-asan/fuzz/findings/.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
fuzz: sanitize-build
	$(SANITIZER_ENV) ./tests/fuzz/run.sh build-asan $(FUZZ_SECONDS) $(FUZZ_JOBS)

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
	./tools/install/install-peers.sh
	python3 tools/bench/bench.py --build $(PGO_BUILD) $(BENCH_ARGS)

# Checks with Stockfish that every bm of the shipped tactics suite is the clear best move.
verify-suite:
	./tools/install/install-stockfish.sh
	python3 tools/checks/verify-suite.py data/suites/tactics.epd

# `make install PREFIX=/usr` installs elsewhere than /usr/local; DESTDIR=/tmp/stage (in the
# environment or on the command line) puts the whole tree below a staging folder. Every file
# installed is listed in $(BUILD)/install_manifest.txt, which `make uninstall` (with the same
# DESTDIR) removes again, with the folders it leaves empty.
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "uninstall: nothing was installed from $(BUILD)" >&2; exit 1; }
	sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt | xargs -r -d '\n' rm -f
	sed 's|^|$(DESTDIR)|; s|/[^/]*$$||' $(BUILD)/install_manifest.txt | sort -ru | \
	  xargs -r -d '\n' rmdir --ignore-fail-on-non-empty 2>/dev/null || true
	rm -f $(BUILD)/install_manifest.txt

clean:
	rm -rf $(BUILD) $(PGO_BUILD) build-asan build-fuzz build-tsan
