# Top-level entry points. `make test` and `make run` install missing packages first.
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)

PGO_BUILD ?= build-pgo

.PHONY: deps configure build test sanitize-build sanitize tsan fuzz run install uninstall bench pgo verify-suite deb clean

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
# installed is listed in $(BUILD)/install_manifest.txt and every folder the install made in
# $(BUILD)/install_folders.txt, which `make uninstall` (with the same DESTDIR) removes again;
# folders that were there before stay.
install: build
	DESTDIR=$(DESTDIR) ./tools/install/install-tree.sh install $(BUILD)

uninstall:
	DESTDIR=$(DESTDIR) ./tools/install/install-tree.sh uninstall $(BUILD)

# The Debian packages sablemir and arvendel from debian/ (the programs in /usr/games, their
# data in /usr/share/games), with the test suite run in the package build; the packages and
# the .changes and .buildinfo files are moved from the parent folder into this one, then
# lintian checks them.
DEB_VERSION = $(shell dpkg-parsechangelog -S Version 2>/dev/null)
DEB_ARCH = $(shell dpkg-architecture -q DEB_HOST_ARCH 2>/dev/null)
DEB_FILES = $(foreach p,sablemir arvendel sablemir-dbgsym arvendel-dbgsym,$(p)_$(DEB_VERSION)_$(DEB_ARCH).deb) \
	arvendel_$(DEB_VERSION)_$(DEB_ARCH).buildinfo arvendel_$(DEB_VERSION)_$(DEB_ARCH).changes
deb: deps
	./tools/install/install-packages.sh deb lintian
	DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" dpkg-buildpackage -us -uc -b
	for f in $(DEB_FILES); do if [ -f ../$$f ]; then mv ../$$f .; fi; done
	lintian --info arvendel_$(DEB_VERSION)_$(DEB_ARCH).changes

clean:
	rm -rf $(BUILD) $(PGO_BUILD) build-asan build-fuzz build-tsan
