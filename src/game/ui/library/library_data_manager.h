#pragma once
// LibraryDataMgr (`libraryDataMgr`): one data object per data-room tab, fixed at construction,
// and which tab is current. The data room makes a tab current before it builds or shows its page.
#include <map>
#include <memory>
#include <optional>

#include "game/ui/library/library_base_data.h"

// The achievement tab's data object: the data room's achievement list behind the base's hooks.
class LibraryAttainmentDataObj : public LibraryBaseData {
public:
    std::string_view ClassName() const override { return "LibraryAttainmentData"; }
    void Init() override;
};

class LibraryDataMgr {
public:
    struct Entry {
        LibraryBaseData* obj = nullptr;
    };

    LibraryDataMgr();

    void Init() {}
    void Destroy() {}
    // None counts as 0.
    void SetBtnTypeFlag(std::optional<int> nTabId) { nBtnTypeFlag = nTabId.value_or(0); }
    // The current tab's data object; nothing (logged) when the current tab has no entry.
    LibraryBaseData* GetDataObj() const;

    int nBtnTypeFlag = 0;
    std::map<int, Entry> tDataObjList;

private:
    std::map<int, std::unique_ptr<LibraryBaseData>> objects_;
};

// The single instance, made when first asked.
LibraryDataMgr& libraryDataMgr();
