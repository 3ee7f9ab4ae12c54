#pragma once
// `gNorUnionUI`: the guild tab of a player in no guild. Three pages behind three tab buttons:
// the guild list (apply, ten guilds a page, the next page on a bounce at the bottom), the search
// by name or id, and the creation of a guild. Built by the guild tab switcher, which destroys it
// on every rebuild of the tab; all guild data comes from gUnionData.
#include <map>

#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "game/ui/communication/social_union/social_union_ui.h"
#include "game/ui/communication/social_union/union_common.h"
#include "game/ui/communication/social_union/union_data.h"
#include "game/ui/layout_lookups.h"

class NorUnionUI : public union_ui::TabbedUnionView {
public:
    static constexpr const char* kLayoutFile = "SocialContackUnionPUnJoin.json";
    static constexpr int kMaxNameLength = 7;
    static const LayoutLookups& Layout();

    NorUnionUI();
    ~NorUnionUI() override;

    void RefreshUIById(int uId) override;
    void RefreshUnionList();
    void RefreshFindUnion();
    void NetFindResultCall(const UnionRecord& found);
    void RefreshCreateUnion();

    // What tests read back.
    engine::ListView* List() const { return lstvList; }
    engine::EditBox* NameBox() const { return findName_; }
    engine::EditBox* IdBox() const { return findId_; }
    engine::EditBox* CreateBox() const { return createName_; }

private:
    void InitUI() override;
    void ForgetViewWidgets() override;
    engine::RefPtr<engine::EditBox> CreateEditBox(const std::string& sDefaultText);
    void FillListButton(engine::Widget& row, const UnionRecord& g, std::size_t n);
    void ApplyFromList(std::size_t n);
    void Find(int findType);
    void ApplyFromSearch(const UnionRecord& found);
    void FillSearchButton(const UnionRecord& found);
    void CreateUnion();
    template <typename T>
    T* In(engine::Widget& parent, const std::string& path) const {
        return engine::FindWidget<T>(parent, path, kLayoutFile);
    }

    engine::EditBox* findName_ = nullptr;
    engine::EditBox* findId_ = nullptr;
    engine::EditBox* createName_ = nullptr;
    int searchedType_ = 0;
};

NorUnionUI& gNorUnionUI();
