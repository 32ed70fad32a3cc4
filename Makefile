# Tessera: the two commands a newcomer needs are `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
RELEASE := build/release
SANITIZE := build/sanitize
DEBUG := build/debug
FUZZ := build/fuzz
# Seconds each fuzz target runs for, and how many run side by side.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
# SIGKILLs of the real game during play with saves.
KILLS ?= 200
DEPS_STAMP := build/.deps-ok
WEB := build/web
WEB_CMAKE := build/web-cmake
WEB_DEPS := build/web-deps
# Debian's emcc needs its JavaScript tools on node's path from -O1 on.
EMENV := NODE_PATH=/usr/share/nodejs

.PHONY: help deps build run test test-sanitize bench fuzz killtest format format-check debug clean install package test-package web web-serve web-test web-bench framing

help:
	@echo "make run            install what is missing, build, start the game"
	@echo "make test           build and run every test (unit, end-to-end, content)"
	@echo "make test-sanitize  the same tests built with clang, address + undefined-behaviour sanitizers"
	@echo "make bench          build and run the benchmarks"
	@echo "make framing        the first view of every shipped level: fill and hidden free tiles per size"
	@echo "make fuzz           build the fuzz targets with clang and run each FUZZ_SECONDS (60) from the seeds"
	@echo "make killtest       SIGKILL the game KILLS (200) times during play and check every save after each"
	@echo "make format         clang-format the sources"
	@echo "make format-check   fail on any clang-format difference (CI)"
	@echo "make debug          a debug build in build/debug"
	@echo "make install        install the release build (PREFIX=/usr/local; DESTDIR for staging)"
	@echo "make package        build/tessera_<version>_<arch>.deb from the release build"
	@echo "make test-package   the package, then its contents, lintian and a run of the unpacked game"
	@echo "make web            install what is missing, build the browser version into build/web"
	@echo "make web-serve      serve build/web on http://127.0.0.1:8080/"
	@echo "make web-test       play level 1-1 by touch in headless Chromium, reload mid-game, go offline"
	@echo "make web-bench      frame rates of the browser version in headless Chromium"
	@echo "make clean          remove build/"

deps:
	@./scripts/install-deps.sh

$(RELEASE)/build.ninja:
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

# The sanitizer build is also the clang build, so both compilers keep the code warning-free.
$(SANITIZE)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(SANITIZE) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSERA_SANITIZE=ON -DTESSERA_BENCH=OFF $(CMAKE_FLAGS)

$(DEBUG)/build.ninja:
	cmake -S . -B $(DEBUG) -G Ninja -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)

build: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	./$(RELEASE)/tessera $(ARGS)

test: build
	cd $(RELEASE) && ctest --output-on-failure -j $(JOBS) --timeout 900

test-sanitize: deps $(SANITIZE)/build.ninja
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 1800

# The engine and board benchmarks, then the table of the game's figures beside their goals (real levels in a
# virtual display; about four minutes).
bench: build
	./$(RELEASE)/tessera_bench --benchmark_min_time=0.2
	./bench/game-bench.sh $(RELEASE)

framing: build
	TESSERA_FRAMING_ALL=1 ./$(RELEASE)/tessera_tests --gtest_filter='Framing.*'

$(FUZZ)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSERA_FUZZ=ON \
		-DTESSERA_WINDOW=OFF -DTESSERA_BENCH=OFF $(CMAKE_FLAGS)

fuzz: deps $(FUZZ)/build.ninja
	cmake --build $(FUZZ) -j $(JOBS) --target tessera_fuzz_level tessera_fuzz_slot tessera_fuzz_settings
	./scripts/run-fuzz.sh $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_JOBS)

killtest: build
	./$(RELEASE)/tessera_killtest ./$(RELEASE)/tessera $(KILLS) build/killtest

web: deps
	@./scripts/web-deps.sh $(WEB_DEPS)
	@if [ ! -f $(WEB_CMAKE)/build.ninja ]; then \
		$(EMENV) emcmake cmake -S . -B $(WEB_CMAKE) -G Ninja -DCMAKE_BUILD_TYPE=Release \
			-DTESSERA_SQLITE_DIR=$(abspath $(WEB_DEPS))/sqlite -DTESSERA_WEB_OUT=$(abspath $(WEB)) $(CMAKE_FLAGS); fi
	$(EMENV) cmake --build $(WEB_CMAKE) -j $(JOBS)

web-serve: web
	node tests/web/serve.mjs $(WEB) 8080

# The whole journey: menu, theme, 1-1 won by touch with a reload in the middle, then the offline start.
web-test: web
	TESSERA_NODE_MODULES=$(abspath $(WEB_DEPS))/node/node_modules node tests/web/journey.mjs $(WEB)

# Frame rates of 1-1 and of the largest level at 720x1280 in headless Chromium's software WebGL 2.
web-bench: web
	TESSERA_NODE_MODULES=$(abspath $(WEB_DEPS))/node/node_modules node tests/web/journey.mjs $(WEB) --bench-only

debug: deps $(DEBUG)/build.ninja
	cmake --build $(DEBUG) -j $(JOBS)

PREFIX ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install $(RELEASE) --prefix $(PREFIX)

package: build
	@./scripts/install-deps.sh --package
	cd $(RELEASE) && cpack -G DEB -B $(CURDIR)/build
	@ls -l build/tessera_*.deb

test-package: package
	./scripts/check-package.sh build/tessera_*.deb

format:
	git ls-files -co --exclude-standard '*.cpp' '*.h' | xargs -r clang-format -i

# Fails on any difference from clang-format, without changing a file (CI runs it).
format-check: deps
	git ls-files -co --exclude-standard '*.cpp' '*.h' | xargs -r clang-format --dry-run -Werror

clean:
	rm -rf build
