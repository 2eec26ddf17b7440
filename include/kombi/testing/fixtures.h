// Test fixtures: every test starts like a fresh run of a program on a PC held
// in memory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "kombi/memory/memory_machine.h"
#include "kombi/memory/screen_dump.h"

namespace kombi::testing {

// A memory machine, installed, and the whole program state as at program
// start: every global integer 0, every global string empty.
class FreshRun : public ::testing::Test {
protected:
    FreshRun();
    memory::MemoryMachine machine;
};

// The same, after the start-up has run.
class StartedRun : public FreshRun {
protected:
    StartedRun();
};

// Runs body; the status it ended the program with, or nothing if it returned.
std::optional<int> exit_status_of(const std::function<void()>& body);

// Runs body; true when it was still waiting for input as the script of keys
// and mouse steps ran out, so that a test can look at what is open then.
bool runs_out_of_input(const std::function<void()>& body);

}  // namespace kombi::testing
