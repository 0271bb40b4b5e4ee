# Front end for the CMake build. `make run` and `make test` install what is
# missing first, so a fresh Debian machine needs nothing else.
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-san build-clang bench fuzz clean format scores-server

all: build

deps:
	@bash scripts/deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps build
	@bash scripts/run.sh $(BUILD)

scores-server: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target orvi-scores
	@bash scripts/scores-server.sh $(BUILD)

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The headless libraries and their suites once more, built with the address and
# undefined-behaviour sanitizers in a folder of their own; only what those suites run is built.
test-san: deps
	cmake -S . -B $(BUILD)-san -G Ninja -DORVI_SANITIZED_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-san -j $(JOBS) --target sanitized_tests
	cd $(BUILD)-san && ctest --output-on-failure -j $(JOBS) -L sanitized

# The whole tree but the tests once more, with clang at -O3, in a folder of its own: with CI set,
# any warning clang gives that GCC does not fails it.
build-clang: deps
	cmake -S . -B $(BUILD)-clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
	  -DORVI_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)-clang -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVI_BENCH=ON -DORVI_TESTS=OFF
	cmake --build $(BUILD)-bench -j $(JOBS) --target benchmarks
	@bash scripts/bench.sh $(BUILD)-bench

fuzz:
	@bash scripts/deps.sh fuzz
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVI_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	@bash scripts/fuzz.sh $(BUILD)-fuzz

format:
	find engine board view scores server app assets lang tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD)-san $(BUILD)-clang $(BUILD)-bench $(BUILD)-fuzz
