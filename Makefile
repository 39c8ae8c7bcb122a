# make play: build and start the game.  make test: build and run every test.
JOBS ?= $(shell nproc)

.PHONY: play test build bench clean

play: build
	./build/sommen-raster

# The tests build in folders of their own, with warnings as errors, so that neither their
# options nor a compiler's warning ever stand in the way of building the game itself.
test:
	@./scripts/install-deps.sh test
	cmake -S . -B build-test -DSOMMEN_TESTS=ON -DSOMMEN_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS)
	./fuzz/run.sh 60
	cmake -S . -B build-asan -DSOMMEN_TESTS=ON -DSOMMEN_WERROR=ON -DSOMMEN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build build-asan -j $(JOBS) --target sommen_tests
	cd build-asan && ctest --output-on-failure -j $(JOBS) -LE 'e2e|install'

build:
	@./scripts/install-deps.sh play
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS) --target sommen-raster

bench: build
	@./scripts/install-deps.sh test strace
	cmake --build build -j $(JOBS) --target bench

clean:
	rm -rf build build-test build-asan build-fuzz build-release
