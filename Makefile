# make play: build and start the game.  make test: build and run every test.
JOBS ?= $(shell nproc)

.PHONY: play test deps build build-asan bench clean web serve

play: build
	./build/sommen-raster

test: deps
	cmake -S . -B build -DSOMMEN_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS)
	./fuzz/run.sh 60
	cmake -S . -B build-asan -DSOMMEN_WERROR=ON -DSOMMEN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build build-asan -j $(JOBS) --target sommen_tests
	cd build-asan && ctest --output-on-failure -j $(JOBS) -LE e2e

deps:
	@./scripts/install-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS) --target sommen-raster

bench: build
	./scripts/install-deps.sh strace
	cmake --build build -j $(JOBS) --target bench

# The web page: the same program compiled to WebAssembly, as static files in build-web/site/.
# Debian's emcc runs its node scripts with Debian's acorn; its cache must be writable.
WEB_ENV = NODE_PATH=/usr/share/nodejs $(if $(shell test -w /usr/share/emscripten/cache && echo y),,EM_CACHE=$(CURDIR)/build-web/em-cache)
web:
	@./scripts/install-deps.sh emscripten console-data
	$(WEB_ENV) emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DSOMMEN_WERROR=ON >/dev/null
	$(WEB_ENV) cmake --build build-web -j $(JOBS)

serve: web
	python3 scripts/serve.py build-web/site 8000

clean:
	rm -rf build build-asan build-web
