# Set-up and everyday commands; see README.md.
BUILD ?= build/release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build program deps test-deps sanitize bench deb clean

# The program alone: only what its build needs is installed and built.
run: program
	./$(BUILD)/roomheat

program: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target roomheat

test: test-deps
	@scripts/quiet-build $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROOMHEAT_TESTS=ON
	scripts/ctest-brief $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

# Everything: the program and the tests.
build: test-deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROOMHEAT_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Install what is missing (Debian, as root): for the program, or for the tests.
deps:
	@scripts/install-deps build
test-deps:
	@scripts/install-deps test

sanitize: test-deps
	@scripts/quiet-build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DROOMHEAT_SANITIZE=ON -DROOMHEAT_TESTS=ON
	scripts/ctest-brief build/sanitize --output-on-failure --no-tests=error -j $(JOBS)

clean:
	rm -rf build

# The performance benchmark (bench/README.md): drives the program through a pseudo-terminal.
bench:
	@scripts/install-deps bench
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROOMHEAT_BENCH=ON -DROOMHEAT_TESTS=OFF >/dev/null
	cmake --build build/bench -j $(JOBS)
	./build/bench/bench/roomheat_bench ./build/bench/roomheat

# The Debian package, build/roomheat_VERSION_ARCH.deb: a build with Debian's
# own flags (hardening and -O2, as dh builds a CMake package: build type None,
# so that CMake adds no -O3 of its own), packaged by scripts/make-deb and,
# where lintian is installed, checked by it (no error, no warning). At -O3, GCC 12 gives false
# -Wrestrict warnings from libstdc++'s basic_string::_M_replace inlined into
# operator+(const char*, std::string&&) (GCC bug 105651); at -O2 it does not.
deb:
	@scripts/install-deps deb
	cmake -S . -B build/deb -G Ninja -DCMAKE_BUILD_TYPE=None -DROOMHEAT_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" >/dev/null
	cmake --build build/deb -j $(JOBS) --target roomheat
	@deb=$$(scripts/make-deb build/deb build) && echo "$$deb" && \
	  if command -v lintian >/dev/null; then lintian --fail-on error,warning "$$deb"; fi
