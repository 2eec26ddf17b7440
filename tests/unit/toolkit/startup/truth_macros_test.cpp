// TRUE and FALSE as macros with the system's own values, defined before the
// toolkit's headers, as some C headers do: the headers still declare the
// system's variables, and the start-up still sets them.
#define TRUE (-1)
#define FALSE 0

#include <gtest/gtest.h>

#include "kombi/startup/startup.h"
#include "kombi/testing/fixtures.h"

namespace kombi {
namespace {

constexpr int macro_true = TRUE;
constexpr int macro_false = FALSE;

#undef TRUE
#undef FALSE

class TruthMacros : public testing::FreshRun {};

TEST_F(TruthMacros, HeadersCompileUnderMacrosWithTheSystemsValues) {
    STARTUP();
    EXPECT_EQ(kombi::TRUE, macro_true);
    EXPECT_EQ(kombi::FALSE, macro_false);
}

}  // namespace
}  // namespace kombi
