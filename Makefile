# Tessera: the two commands a newcomer needs are `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
RELEASE := build/release
SANITIZE := build/sanitize
DEBUG := build/debug
DEPS_STAMP := build/.deps-ok

.PHONY: help deps build run test test-sanitize bench format format-check debug clean install package test-package framing

help:
	@echo "make run            install what is missing, build, start the game"
	@echo "make test           build and run every test (unit, end-to-end, content)"
	@echo "make test-sanitize  the same tests built with clang, address + undefined-behaviour sanitizers"
	@echo "make bench          build and run the benchmarks"
	@echo "make framing        the first view of every shipped level: fill and hidden free tiles per size"
	@echo "make format         clang-format the sources"
	@echo "make format-check   fail on any clang-format difference (CI)"
	@echo "make debug          a debug build in build/debug"
	@echo "make install        install the release build (PREFIX=/usr/local; DESTDIR for staging)"
	@echo "make package        build/tessera_<version>_<arch>.deb from the release build"
	@echo "make test-package   the package, then its contents, lintian and a run of the unpacked game"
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

bench: build
	./$(RELEASE)/tessera_bench --benchmark_min_time=0.2
	@if [ -x $(RELEASE)/app/window/tessera_render_bench ]; then \
		SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./$(RELEASE)/app/window/tessera_render_bench; fi

framing: build
	TESSERA_FRAMING_ALL=1 ./$(RELEASE)/tessera_tests --gtest_filter='Framing.*'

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
