# make play: build and start the game.  make test: build and run every test.
JOBS ?= $(shell nproc)
# The compiler's and make's chatter goes to build-logs/; the screen gets a line per step, and
# a failing step's output whole.
QUIET = ./scripts/quiet-build.sh build-logs/$(1).log

.PHONY: play test build bench clean web serve bench-web

play: build
	@./build/sommen-raster

# The tests build in folders of their own, with warnings as errors, so that neither their
# options nor a compiler's warning ever stand in the way of building the game itself. Each
# build is a preset of CMakePresets.json (cmake --list-presets).
# Every stage runs, even after one has failed, so that one failure hides none of the others:
# the failed stages (and the failed tests) are named at the end, and make test then fails.
# The web stage builds the site in build-web/site, which the browser tests load.
TEST_STAGES = test-tools test-build web test-run test-fuzz test-asan
test:
	@failed=""; \
	for stage in $(TEST_STAGES); do \
	  $(MAKE) --no-print-directory $$stage || failed="$$failed $$stage"; \
	done; \
	[ -z "$$failed" ] || { \
	  echo "make test: these stages failed (make STAGE runs one again):"; \
	  for stage in $$failed; do \
	    echo "  $$stage"; \
	    sed 's/^[0-9]*:/    /' build-logs/$$stage.failed 2>/dev/null || true; \
	  done; \
	  exit 1; }

.PHONY: $(TEST_STAGES)
test-tools:
	@./scripts/install-deps.sh test

test-build:
	@$(call QUIET,test) "Building the tests (build-test):" sh -c '\
	  cmake --preset test && \
	  cmake --build --preset test -j $(JOBS)'

# CTest lists the tests that failed in the build's Testing/Temporary/LastTestsFailed.log.
CTEST = @mkdir -p build-logs; rm -f build-logs/$@.failed; \
	echo ctest --preset $(1) -j $(JOBS); ctest --preset $(1) -j $(JOBS) || { \
	  cp $(2)/Testing/Temporary/LastTestsFailed.log build-logs/$@.failed 2>/dev/null; exit 1; }
test-run:
	$(call CTEST,test,build-test)

test-fuzz:
	./fuzz/run.sh 60

test-asan:
	@$(call QUIET,asan) "Building the tests with AddressSanitizer and UBSan (build-asan):" sh -c '\
	  cmake --preset asan && \
	  cmake --build --preset asan -j $(JOBS)'
	$(call CTEST,asan,build-asan)

build:
	@./scripts/install-deps.sh play
	@$(call QUIET,build) "Building the game (build):" sh -c '\
	  cmake --preset play && \
	  cmake --build --preset play -j $(JOBS)'

# make deb: the Debian package, from a clean copy of the tree, in build-deb/.
# make test-deb: that package linted, installed, started and purged again (needs root or sudo;
# without either, it prints the line for root that finishes it). As root, it then does the same
# as a user without sudo would, and checks that root made nothing in that user's tree.
.PHONY: deb test-deb clean-deb
deb:
	./scripts/build-deb.sh

test-deb:
	./tests/deb/test_package.sh
	@[ "$$(id -u)" -ne 0 ] || ./tests/deb/test_as_user.sh

clean-deb:
	rm -rf build-deb

# Everything the benchmarks run is built first: nothing is measured while the build still runs.
bench:
	@./scripts/install-deps.sh bench
	@$(call QUIET,bench) "Building the game and the benchmarks' programs (build):" sh -c '\
	  cmake --preset play && \
	  cmake --build build -j $(JOBS) --target bench_programs'
	@cmake --build build --target bench -- --no-print-directory

# The web page: the same program compiled to WebAssembly, as static files in build-web/site/.
# Debian's emcc runs its node scripts with Debian's acorn. Its cache comes ready and frozen, so
# it is used as it is: a cache folder of our own would start empty, and a frozen emcc refuses one.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web:
	@./scripts/install-deps.sh web
	@$(call QUIET,web) "Building the web page (build-web/site):" env $(WEB_ENV) sh -c '\
	  cmake --preset web && \
	  cmake --build --preset web -j $(JOBS)'

serve: web
	python3 scripts/serve.py build-web/site

# The web benchmarks import the tests' harness (and the axe-core helpers) from tests/.
BENCH_PYTHON = PYTHONPATH=tests:tests/web python3 -B
bench-web: web
	@./scripts/install-deps.sh chromium chromium-sandbox npm
	$(BENCH_PYTHON) bench/web_bench.py build-web/site
	$(BENCH_PYTHON) bench/web_audit.py build-web/site build-web/npm
	@$(call QUIET,bench-web) "Building the screens tool (build-test):" sh -c '\
	  cmake --preset test && cmake --build --preset test -j $(JOBS) --target web_screens'
	$(BENCH_PYTHON) bench/web_phone.py build-web/site build-test/tests/web_screens

clean: clean-deb
	rm -rf build build-test build-asan build-fuzz build-release build-web build-logs

# make windows: the Windows console program, cross-built with MinGW-w64 into build-windows/,
# with the zip and the installer a Windows player downloads.
# make test-windows: its unit tests under Wine, then the program in Wine's console, its own tests
# and the conformance scenarios. Wine keeps its prefix in the build folder, never in $HOME.
WINE_ENV = WINEPREFIX=$(CURDIR)/build-windows/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
.PHONY: windows test-windows bench-windows
VERSION = $(shell sed -n '/^project/s/.* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# SDL2 for the window is cross-built once, from Debian's source package, in build-windows/sdl2.
windows:
	@./scripts/install-deps.sh windows
	@JOBS=$(JOBS) ./scripts/build-sdl2-windows.sh build-windows/sdl2
	@$(call QUIET,windows) "Cross-building for Windows (build-windows):" sh -c '\
	  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DSOMMEN_WERROR=ON \
	    -DSOMMEN_WINDOWS_SDL2=$(CURDIR)/build-windows/sdl2/install && \
	  cmake --build build-windows -j $(JOBS)'

# The screens are compared with the in-memory console's, from the Linux tests' screens tool; the
# window's screenshots are read back into cells with the Linux build's pixel table. The
# conformance scenarios play on the console (Wine's, in tmux) and on the window (Xvfb).
WINDOWS_TEST_ARGS = --binary $(CURDIR)/build-windows/sommen-raster.exe \
	--screens $(CURDIR)/build-test/tests/web_screens \
	--pixel-table $(CURDIR)/build-test/tests/sommen_pixel_table
WINDOWS_PYTEST = $(WINE_ENV) PYTHONDONTWRITEBYTECODE=1 pytest-3 -p no:cacheprovider -q -rA
test-windows: windows
	@$(call QUIET,test-windows) "Building the screens tool and the pixel table (build-test):" sh -c '\
	  cmake --preset test && \
	  cmake --build --preset test -j $(JOBS) --target web_screens sommen_pixel_table'
	@# The prefix made once, before the tests' Wines start together and would race to make it.
	@$(WINE_ENV) wineboot --init >/dev/null 2>&1 && $(WINE_ENV) wineserver --wait
	$(WINE_ENV) ctest --test-dir build-windows -j $(JOBS) --output-on-failure
	$(WINDOWS_PYTEST) tests/windows $(WINDOWS_TEST_ARGS) --project-version $(VERSION)
	$(WINDOWS_PYTEST) tests/conformance --frontend wincon --frontend winwindow $(WINDOWS_TEST_ARGS)

# The Windows program under Wine against the Linux one in tmux: start-up, key to screen, idle CPU,
# and the sizes of what a Windows player downloads. Figures only.
bench-windows: windows test-build
	PYTHONPATH=tests:bench SOMMEN_SCREENS=$(CURDIR)/build-test/tests/web_screens python3 -B \
	  bench/windows_bench.py build-test/sommen-raster build-windows/sommen-raster.exe \
	  build-test/tests/sommen_pixel_table
