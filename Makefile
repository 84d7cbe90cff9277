# Front door: every target installs what is missing first.
PRESET ?= default
BUILD := build/$(PRESET)

.PHONY: all deps build run test bench fuzz asan package package-check clean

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
	@echo "fuzzing for $(FUZZ_SECONDS) s, log in build/fuzz/fuzz.log"
	@build/fuzz/fuzz/calc_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	    build/fuzz/corpus fuzz/corpus > build/fuzz/fuzz.log 2>&1 \
	    || { tail -n 60 build/fuzz/fuzz.log; exit 1; }
	@grep -E '^(Done|stat::number_of_executed_units)' build/fuzz/fuzz.log

# The Debian package, in build/default; package-check installs it, tries it
# and removes it again (root only).
package:
	@tools/install-deps.sh dpkg-dev file
	$(MAKE) build PRESET=default
	cd build/default && cpack

package-check: package
	tools/check-package.sh

clean:
	rm -rf build
