/*
 * Gives each data-room tab a data object and finds the one for the current tab. objects_ owns
 * them, while tDataObjList holds plain pointers for lookup.
 */
#include "game/ui/library/library_data_manager.h"

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/ui/library/library_attainment_data.h"
#include "game/ui/library/library_const_def.h"

void LibraryAttainmentDataObj::Init() { LibraryAttainmentData::Instance().Init(); }

LibraryDataMgr::LibraryDataMgr() {
    // the FAQ tab's object exists only so that every tab has an entry
    for (int tab : {library::BTN_INFO, library::BTN_CARD_APPRECIATION, library::BTN_FAQ, library::BTN_SOUND_SETTING}) {
        objects_[tab] = std::make_unique<LibraryBaseData>();
    }
    objects_[library::BTN_ATTAINMENT] = std::make_unique<LibraryAttainmentDataObj>();
    // Runs once objects_ is complete; the pointers stay valid as long as objects_ keeps its
    // entries.
    for (const auto& [tab, obj] : objects_) tDataObjList[tab] = {obj.get()};
}

// The flag starts at 0, which has no entry, so asking before a tab is set gives null.
LibraryBaseData* LibraryDataMgr::GetDataObj() const {
    auto found = tDataObjList.find(nBtnTypeFlag);
    if (found == tDataObjList.end()) {
        engine::LogWarn("libraryDataMgr: tab {} has no data object", nBtnTypeFlag);
        return nullptr;
    }
    return found->second.obj;
}

LibraryDataMgr& libraryDataMgr() { return ModuleRegistry::Get<LibraryDataMgr>(); }
