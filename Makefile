# Set-up and everyday commands; see README.md.
BUILD ?= build/release
JOBS ?= $(shell nproc 2>/dev/null | awk '{print ($$1 > 4) ? 4 : $$1}')

.PHONY: run test build deps sanitize bench clean

run: build
	./$(BUILD)/roomheat

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Installs what the build and the tests need when it is missing (Debian, as root).
deps:
	@scripts/install-deps

sanitize: deps
	cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DROOMHEAT_SANITIZE=ON >/dev/null
	cmake --build build/sanitize -j $(JOBS)
	cd build/sanitize && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build

# The performance benchmark (bench/README.md): drives the program through a pseudo-terminal.
bench:
	@scripts/install-deps bench
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROOMHEAT_BENCH=ON -DROOMHEAT_TESTS=OFF >/dev/null
	cmake --build build/bench -j $(JOBS)
	./build/bench/bench/roomheat_bench ./build/bench/roomheat
