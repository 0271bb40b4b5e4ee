# Front end for the CMake build. `make run` and `make test` install what is
# missing first, so a fresh Debian machine needs nothing else.
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-san build-clang bench fuzz clean format scores-server deb

all: build

deps:
	@bash scripts/deps.sh test

# A folder is configured once, with the generator it was first given; `make run` leaves the
# server and the tests out of a new one, since a player needs neither, and `make test` puts them
# (back) in.
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run:
	@bash scripts/deps.sh game
	@test -f $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -G Ninja -DORVI_SERVER=OFF -DORVI_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	@bash scripts/run.sh $(BUILD)

scores-server:
	@bash scripts/deps.sh server
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	@grep -q '^ORVI_SERVER:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -DORVI_SERVER=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target orvi-scores
	@bash scripts/scores-server.sh $(BUILD)

test: deps configure
	@grep -q '^ORVI_SERVER:BOOL=ON' $(BUILD)/CMakeCache.txt && \
	  grep -q '^ORVI_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -DORVI_SERVER=ON -DORVI_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The headless libraries and their suites once more, built with the address and
# undefined-behaviour sanitizers in a folder of their own; only what those suites run is built.
test-san:
	@bash scripts/deps.sh test
	cmake -S . -B $(BUILD)-san -G Ninja -DORVI_SANITIZED_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-san -j $(JOBS) --target sanitized_tests
	cd $(BUILD)-san && ctest --output-on-failure -j $(JOBS) -L sanitized

# The whole tree but the tests once more, with clang at -O3, in a folder of its own: with CI set,
# any warning clang gives that GCC does not fails it.
build-clang:
	@bash scripts/deps.sh game server clang
	cmake -S . -B $(BUILD)-clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
	  -DORVI_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)-clang -j $(JOBS)

bench:
	@bash scripts/deps.sh bench
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVI_BENCH=ON -DORVI_TESTS=OFF
	cmake --build $(BUILD)-bench -j $(JOBS) --target benchmarks
	@bash scripts/bench.sh $(BUILD)-bench

fuzz:
	@bash scripts/deps.sh fuzz
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVI_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	@bash scripts/fuzz.sh $(BUILD)-fuzz

# The Debian packages of the game and the score server, built from a copy of the tracked files
# in $(BUILD)-deb/src, so that dpkg-buildpackage leaves them in $(BUILD)-deb/ and not beside
# the tree; lintian then checks them.
deb:
	@bash scripts/deps.sh deb
	rm -rf $(BUILD)-deb
	mkdir -p $(BUILD)-deb/src
	git ls-files -z | tar --null -T - -cf - | tar -xf - -C $(BUILD)-deb/src
	cd $(BUILD)-deb/src && DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" \
	  dpkg-buildpackage -us -uc -b
	lintian --fail-on error --info $(BUILD)-deb/*.changes

format:
	find engine board view scores server app assets lang themes tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD)-san $(BUILD)-clang $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-deb
