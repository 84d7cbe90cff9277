# Front door: every target installs what is missing first.
PRESET ?= default
BUILD := build/$(PRESET)
# A bare system (a container, a fresh root) sets no language and no runtime
# folder; Qt would warn of both in every program and test it starts. The
# commands here run in C.UTF-8 and, unless one is set, in a runtime folder of
# this user's own.
export LANG ?= C.UTF-8
ifeq ($(XDG_RUNTIME_DIR),)
export XDG_RUNTIME_DIR := /tmp/vultero2-runtime-$(shell id -u)
$(shell mkdir -p $(XDG_RUNTIME_DIR) && chmod 0700 $(XDG_RUNTIME_DIR))
endif
# A command on an X server of its own, for the checks that need one.
ON_XVFB := /usr/bin/python3 tests/desktop/xvfb.py --screen 1600x1200x24

.PHONY: all deps configure build program run test format-check paste-check screenshot bench fuzz asan package package-check debian13-check debian12-check windows windows-check clean

all: build

deps:
	@tools/install-deps.sh build

# Every time, so that a changed preset reaches a build folder made before it;
# with nothing changed it takes a fraction of a second and rebuilds nothing.
configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

# Only the program: a test or benchmark that does not build keeps no window shut.
program: configure
	cmake --build --preset $(PRESET) --target vultero2

run: program
	$(BUILD)/ui/vultero2

# ctest names a skipped test but not why: its reason, a line "...: not run: ..."
# of the test's own output, is printed after the summary.
test: build
	@tools/install-deps.sh test
	@echo ctest --preset $(PRESET)
	@status=0; ctest --preset $(PRESET) || status=$$?; \
	  grep -h ': not run: ' $(BUILD)/Testing/Temporary/LastTest.log 2>/dev/null | sort -u; \
	  exit $$status

# The sources as .clang-format lays them out, by Debian 12's clang-format.
format-check:
	@tools/install-deps.sh clang-format
	git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run -Werror

# Tables passed both ways between the program and LibreOffice Calc, in Italian
# and in English.
paste-check: build
	@tools/install-deps.sh test libreoffice-calc
	tests/desktop/run.sh paste_test.py $(BUILD)/ui/vultero2

# The README's pictures: the window after "Calcola" (SCALE=2 for 200 %), and
# beside it docs/split.png, the split with its heading and three users, and
# docs/tenant-page.png, the first tenant's page of the split's PDF.
SCREENSHOT ?= docs/window.png
SCALE ?= 1
screenshot: build
	@tools/install-deps.sh test
	tests/desktop/run.sh tools/screenshot.py $(BUILD)/ui/vultero2 $(SCREENSHOT) $(SCALE)

# Both programs run; the target fails when a ratio of either misses its goal.
bench: build
	@status=0; \
	$(BUILD)/bench/calc_bench || status=1; \
	$(BUILD)/bench/ui_bench || status=1; \
	exit $$status

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	@tools/install-deps.sh clang
	$(MAKE) test PRESET=asan

# Bounded libFuzzer runs from the seed corpora (FUZZ_SECONDS each, 60 by default).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := calc_fuzz number_fuzz format_fuzz html_fuzz pasted_text_fuzz document_fuzz
fuzz:
	@tools/install-deps.sh clang
	$(MAKE) build PRESET=fuzz
	@for target in $(FUZZ_TARGETS); do \
	    corpus=build/fuzz/corpus/$$target; log=build/fuzz/$$target.log; \
	    mkdir -p $$corpus; \
	    echo "fuzzing $$target for $(FUZZ_SECONDS) s, log in $$log"; \
	    build/fuzz/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	        $$corpus fuzz/corpus/$${target%_fuzz} > $$log 2>&1 \
	        || { tail -n 60 $$log; exit 1; }; \
	    grep -E '^(Done|stat::number_of_executed_units)' $$log; \
	done

# The Debian package, build/default/vultero2_VERSION~debN_ARCH.deb for the
# Debian release N it is built on; package-check installs it, tries it and
# removes it again (root only).
package:
	@tools/install-deps.sh dpkg-dev file
	$(MAKE) build PRESET=default
	cd build/default && cpack

PACKAGE_CHECK_DEPS := mmdebstrap piuparts lintian appstream desktop-file-utils file man-db \
	python3 xvfb xdotool x11-utils imagemagick
package-check: package
	@tools/install-deps.sh $(PACKAGE_CHECK_DEPS)
	$(ON_XVFB) tools/check-package.sh

# The README followed in a fresh Debian 13 (or 12) root, kept in build/debian-check:
# make test and make package there, then the package check on that release (root only).
DEBIAN_CHECK_DEPS := $(PACKAGE_CHECK_DEPS) git
debian13-check:
	@tools/install-deps.sh $(DEBIAN_CHECK_DEPS)
	$(ON_XVFB) tools/debian-check.sh trixie

debian12-check:
	@tools/install-deps.sh $(DEBIAN_CHECK_DEPS)
	$(ON_XVFB) tools/debian-check.sh bookworm

# Windows: Qt cross-built from Debian's source once (kept in ~/.cache/vultero2),
# then the program, its tests and its installer, build/windows/*-setup.exe.
windows:
	@tools/install-deps.sh windows
	@qt=$$(tools/build-qt-windows.sh) && export VULTERO_QT_WINDOWS=$$qt && \
	  cmake --preset windows && \
	  cmake --build --preset windows --target all installer

# The tests under Wine, then the installer in a fresh Wine prefix: installed,
# used and compared with the Linux program, uninstalled.
windows-check: windows build
	$(ON_XVFB) tools/windows-check.sh

clean:
	rm -rf build
