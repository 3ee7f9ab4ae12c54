/*
 * Turns each call's arguments into text and hands them to one helper that writes a warning. A
 * hyperlink to module 2, tab 1 is logged as "2, 1, " followed by the dumped argument. No state is
 * kept.
 */
#include "game/ui/common/screen_links.h"

#include "engine/log.h"

namespace screen_links {

namespace {

void NotBuilt(std::string_view operation, const std::string& asked) {
    engine::LogWarn("[gUIMgr] {}({}): that screen is not part of this client yet; nothing opened", operation, asked);
}

}  // namespace

void OpenStoreUI(int tab) { NotBuilt("OpenStoreUI", std::to_string(tab)); }
void OpenTrainCardUpgradeView() { NotBuilt("OpenTrainCardUpgradeView", ""); }
void CloseTrain() { NotBuilt("CloseTrain", ""); }

void RequestHypeLinkForModule(int module, int tab, const engine::Value& arg) {
    NotBuilt("RequestHypeLinkForModule", std::to_string(module) + ", " + std::to_string(tab) + ", " + arg.dump());
}

}  // namespace screen_links
