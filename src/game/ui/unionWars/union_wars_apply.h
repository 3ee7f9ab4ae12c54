#pragma once
// `gUnionWarsApply`: module 2 of the guild-war frame. The own guild's city battles on the attack
// and the defence side with how many members joined each; a member joins one or leaves it, and
// the order panel lists a city's fighters, which an officer moves up and down and confirms.
// Built on the frame's first opening of the module, redrawn from every 2405 reply; it observes
// the player record's "unionFightList" while built.
#include <string>
#include <vector>

#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/data/user_info.h"
#include "game/ui/layout_lookups.h"

class UnionWarsApply : public KeyObserver {
public:
    static constexpr const char* kLayoutFile = "unionWarsApply.json";
    static constexpr int TYPE_ATTACK = 1;
    static constexpr int TYPE_DEFENT = 2;
    static constexpr int TOP_PANEL_ZORDER = 10;
    static const LayoutLookups& Layout();

    ~UnionWarsApply() override { CloseUi(); }
    void Init(const engine::Value& post);
    void InitData(const engine::Value& data);
    void GetData(const engine::Value& data) { InitData(data); }
    engine::Widget* GetRoot() const { return root.Get(); }
    void CloseUi();
    void setReorder(int order);
    void ObservedKeyChange(const std::string& key, const engine::Value& value) override;

    // What tests read back.
    engine::Widget& W(const std::string& path) const;
    engine::ListView& ApplyList() const { return *applyList; }
    engine::ListView& MemberList() const { return *memberList; }
    const engine::Value& OrderData() const { return orderData; }
    int ListType() const { return listType; }

private:
    void InitUi();
    void InitTouchEvent();
    void SetListSelectState();
    bool MeIsHavenApply() const;
    engine::Value& Shown() { return listType == TYPE_ATTACK ? applyAttackData : applyDefentData; }
    void FleshApplyList();
    void SetApplyCellData(engine::Widget& item, std::size_t index);
    void IsShowOrderPanel(bool show);
    void SetupOrderList();
    void setOrderCellData(engine::Widget& item, std::size_t position);
    void FleshListAndDataByOrder(std::size_t position, bool up);

    engine::RefPtr<engine::Widget> root;
    int listType = TYPE_ATTACK;
    engine::Value applyAttackData = engine::Value::array();
    engine::Value applyDefentData = engine::Value::array();
    std::int64_t myApplyCityId = 0;
    std::int64_t level = 0;
    std::int64_t currentCityId = 0;
    engine::Value orderData = engine::Value::array();
    engine::ListView* applyList = nullptr;
    engine::ListView* memberList = nullptr;
    engine::RefPtr<engine::Widget> applyCell_, memberCell_;
    bool observing_ = false;
};

UnionWarsApply& gUnionWarsApply();
