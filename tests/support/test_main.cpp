#include <gtest/gtest.h>

#include "game/data/reader/table_modules.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Every test starts a client afresh over the same shipped tables: each file is parsed once
    // per test program and shared read-only; a test that writes a table of its own gets its own.
    table::ShareParsedModules(true);
    return RUN_ALL_TESTS();
}
