# Front door: every target installs what is missing first.
PRESET ?= default
BUILD := build/$(PRESET)

.PHONY: all deps build run test bench fuzz asan clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

run: build
	$(BUILD)/ui/vultero2

test: build
	ctest --preset $(PRESET)

bench: build
	$(BUILD)/bench/calc_bench
	$(BUILD)/bench/ui_bench

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	$(MAKE) test PRESET=asan

# A bounded libFuzzer run from the seed corpus (FUZZ_SECONDS, 60 by default).
FUZZ_SECONDS ?= 60
fuzz:
	$(MAKE) build PRESET=fuzz
	mkdir -p build/fuzz/corpus
	build/fuzz/fuzz/calc_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 build/fuzz/corpus fuzz/corpus

clean:
	rm -rf build
