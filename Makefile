# make play: build and start the game.  make test: build and run every test.
JOBS ?= $(shell nproc)

.PHONY: play test deps build build-asan bench clean deb test-deb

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

# make deb: the Debian package, from a clean copy of the tree, in build-deb/.
# make test-deb: that package linted, installed, started and purged again (needs root or sudo).
deb:
	./scripts/build-deb.sh

test-deb:
	./tests/deb/test_package.sh

clean:
	rm -rf build build-asan build-deb
