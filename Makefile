# Two set-up commands matter: `make demo` and `make test` (see README.md).
# Both install what is missing on a Debian machine (as root, with apt-get).

JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE   := build/release
TESTBUILD := build/test
PREFIX    ?= /usr/local
# Warnings as errors in the release build: off for users, on in CI
# (.ci/run). The test and fuzz builds always have them on.
SW_WERROR ?= OFF

# Debian packages. BUILD_PACKAGES is all that make demo, make release and
# make install install: what building and running the programs need, and
# none of the test tools (tests/e2e/make_packages_test.sh checks it).
# PACKAGES adds what the tests, benchmarks and fuzz targets need besides.
# (libclang-rt-dev: clang's sanitizer and libFuzzer runtimes, only recommended
# by clang.)
BUILD_PACKAGES := cmake make g++ pkg-config libcairo2-dev libpaper-dev fonts-dejavu-core
PACKAGES := $(BUILD_PACKAGES) clang libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev tmux libgedcom-perl python3 gramps poppler-utils libxml2-utils

.PHONY: all deps build-deps release test demo bench fuzz fuzz-build clean format

all: release

build-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(BUILD_PACKAGES)"

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" != 0 ]; then echo "run as root, or install:$$missing" >&2; exit 1; fi; \
	  apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	fi

release: build-deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
	  -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DSW_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
	  -DSW_WERROR=$(SW_WERROR) >/dev/null
	cmake --build $(RELEASE) -j $(JOBS)

# Every test, built once with clang and the address and undefined-behaviour
# sanitizers.
test: deps
	cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DSW_SANITIZE=ON -DSW_TESTS=ON -DSW_WERROR=ON >/dev/null
	cmake --build $(TESTBUILD) -j $(JOBS)
	cd $(TESTBUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
	  -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DSW_TESTS=OFF -DSW_BENCHMARKS=ON >/dev/null
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done; true

# The fuzz targets (clang, libFuzzer, the sanitizers), each run over its
# regression inputs and seeds and then fuzzed for FUZZ_SECONDS seconds.
FUZZBUILD    := build/fuzz
FUZZ_SECONDS ?= 30
fuzz-build: deps
	cmake -S . -B $(FUZZBUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DSW_SANITIZE=ON -DSW_FUZZ=ON -DSW_TESTS=OFF -DSW_WERROR=ON >/dev/null
	cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzz_all

fuzz: fuzz-build
	@bash fuzz/run.sh $(FUZZBUILD) $(FUZZ_SECONDS)

demo: release
	@bash demo/run.sh $(RELEASE)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build

# Installing: the release build under PREFIX (default /usr/local), below
# DESTDIR when that is set (make install DESTDIR=/tmp/stage PREFIX=/usr).
# Programs in bin/, manual pages in share/man/man1/, the demo database in
# share/stemwick/demo/, the user guide in share/doc/stemwick-companions/.
.PHONY: install package
install: release
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)"

# The Debian package of the same files under /usr:
# build/release/package/stemwick-companions_<version>_<arch>.deb
package: release
	cd $(RELEASE) && cpack -G DEB
