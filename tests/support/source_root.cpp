#include "support/source_root.h"

namespace test_support {

std::filesystem::path SourceRoot() { return CARD_SOURCE_DIR; }

std::filesystem::path TestServerProgram() {
#ifdef CARD_TESTSERVER_PROGRAM
    return CARD_TESTSERVER_PROGRAM;
#else
    return {};
#endif
}

}  // namespace test_support
