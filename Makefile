# The two commands of the README, and the benchmarks.
.PHONY: run test bench deps build-release build-dev modem-sim

JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-dev: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

run: build-release
	build/release/bin/orvex

test: build-dev
	scripts/pg-test-server run -- ctest --preset dev -j $(JOBS)

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	scripts/pg-test-server run -- bench/run-all build/bench

# A simulated GSM modem on a pseudo-terminal, linked at /tmp/orvex-modem: enter
# that path as "Com No :" in "Ports Information".
modem-sim: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target orvex-modem-sim
	build/release/bin/orvex-modem-sim --link /tmp/orvex-modem
