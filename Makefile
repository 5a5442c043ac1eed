# make run:  set up, build, and start the saver full screen under Wine.
# make test: set up, build every build, and run every test.
# make dist: build the Windows release twice (the two must match) and pack it in dist/.
# make web:  the clock as one self-contained web page, build/web/fernwick.html.
BUILD ?= build
NATIVE := $(BUILD)/native
WINDOWS := $(BUILD)/windows
SANITIZE := $(BUILD)/sanitize
FUZZ := $(BUILD)/fuzz
WEB := $(BUILD)/web
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 600

.PHONY: all setup native windows sanitize fuzz fuzz-long run test clean web run-web

all: native windows

setup:
	@scripts/setup

native: setup
	cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(NATIVE) -j $(JOBS)

windows: setup
	cmake -S . -B $(WINDOWS) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake
	cmake --build $(WINDOWS) -j $(JOBS)

# The native tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	cmake -S . -B $(SANITIZE) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFERNWICK_SANITIZE=ON
	cmake --build $(SANITIZE) -j $(JOBS)

# The web page, compiled by Emscripten; its browser tests use the native build's tools.
web: setup
	emcmake cmake -S . -B $(WEB) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DFW_NATIVE_BUILD=$(CURDIR)/$(NATIVE)
	cmake --build $(WEB) -j $(JOBS)
	@echo "web: $(WEB)/fernwick.html"

# Serves the page on localhost and says its address.
run-web: web
	@scripts/run-web $(WEB)/fernwick.html

# libFuzzer targets (clang).
fuzz: setup
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFERNWICK_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ) -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS each, then a line per target: runs, time, findings.
fuzz-long: setup
	cmake -S . -B $(BUILD)/fuzz-long -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFERNWICK_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFW_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(BUILD)/fuzz-long -j $(JOBS)
	scripts/fuzz-summary $(BUILD)/fuzz-long

run: windows
	@scripts/run-saver $(WINDOWS)/hosts/windows/Fernwick.scr

# dist/Fernwick-3.0-windows.zip: Fernwick.scr, README.txt, LICENSE and SHA256SUMS.
DIST ?= dist
.PHONY: dist
dist: setup
	scripts/make-dist $(BUILD) $(DIST)

test: native windows sanitize fuzz web
	scripts/run-tests $(BUILD)

# The same under load: two CPU hogs run beside the whole suite and end with it.
.PHONY: test-load
test-load: native windows sanitize fuzz web
	scripts/run-tests --load $(BUILD)

clean:
	rm -rf $(BUILD)

# The Linux host: run it, install it (PREFIX, default /usr/local), or pack it as a .deb.
PREFIX ?= /usr/local
.PHONY: run-linux install deb

run-linux: native
	@scripts/run-linux $(NATIVE)/hosts/linux/fernwick

install: native
	cmake --install $(NATIVE) --prefix $(PREFIX)

deb: native
	cpack --config $(NATIVE)/CPackConfig.cmake -B $(CURDIR)/$(BUILD)/deb
	@echo "deb: $(BUILD)/deb/fernwick_3.0_$$(dpkg --print-architecture).deb (install it with apt install ./$(BUILD)/deb/fernwick_3.0_$$(dpkg --print-architecture).deb)"
