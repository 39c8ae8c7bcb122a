# make play: build and start the game.  make test: build and run every test.
JOBS ?= $(shell nproc)

.PHONY: play test build bench clean web serve bench-web

play: build
	./build/sommen-raster

# The tests build in folders of their own, with warnings as errors, so that neither their
# options nor a compiler's warning ever stand in the way of building the game itself.
test:
	@./scripts/install-deps.sh test
	cmake -S . -B build-test -DSOMMEN_TESTS=ON -DSOMMEN_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build-test -j $(JOBS)
	@# The web page's browser tests load the site from build-web/site.
	$(MAKE) --no-print-directory web
	cd build-test && ctest --output-on-failure -j $(JOBS)
	./fuzz/run.sh 60
	cmake -S . -B build-asan -DSOMMEN_TESTS=ON -DSOMMEN_WERROR=ON -DSOMMEN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build build-asan -j $(JOBS) --target sommen_tests
	cd build-asan && ctest --output-on-failure -j $(JOBS) -LE 'e2e|install'

build:
	@./scripts/install-deps.sh play
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS) --target sommen-raster

# make deb: the Debian package, from a clean copy of the tree, in build-deb/.
# make test-deb: that package linted, installed, started and purged again (needs root or sudo).
.PHONY: deb test-deb clean-deb
deb:
	./scripts/build-deb.sh

test-deb:
	./tests/deb/test_package.sh

clean: clean-deb
clean-deb:
	rm -rf build-deb

bench: build
	@./scripts/install-deps.sh test strace
	cmake --build build -j $(JOBS) --target bench

# The web page: the same program compiled to WebAssembly, as static files in build-web/site/.
# Debian's emcc runs its node scripts with Debian's acorn, and needs a cache it can write to.
WEB_ENV = NODE_PATH=/usr/share/nodejs $(if $(shell test -w /usr/share/emscripten/cache && echo y),,EM_CACHE=$(CURDIR)/build-web/em-cache)
web:
	@./scripts/install-deps.sh web
	$(WEB_ENV) emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DSOMMEN_WERROR=ON >/dev/null
	$(WEB_ENV) cmake --build build-web -j $(JOBS)

serve: web
	python3 scripts/serve.py build-web/site

bench-web: web
	@./scripts/install-deps.sh chromium
	python3 bench/web_bench.py build-web/site
	python3 bench/web_audit.py build-web/site build-web/npm

clean:
	rm -rf build build-test build-asan build-fuzz build-release build-web
