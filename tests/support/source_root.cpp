#include "support/source_root.h"

namespace test_support {

std::filesystem::path SourceRoot() { return CARD_SOURCE_DIR; }

}  // namespace test_support
