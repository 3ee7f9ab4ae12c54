#pragma once
// TrainBaseUI: the common base of the training pages the frame hosts, one per training kind.
// It builds the page's view from the kind's layout with its help button, drives the show and
// hide cycle, shows the VIP discount line, and handles the offerings (the cards a page
// consumes): the picker to choose them, removing one, the one-key fill and the guide's fill.
// The offering set keeps the order in which the cards were chosen; slots and requests follow it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/widget.h"
#include "game/common/base_class.h"
#include "game/ui/team/cardlist/delegate/train_delegate.h"
#include "game/ui/train/train_data.h"

class TrainMainEntity;

// A page's picker behaviour: the training delegate whose confirmation the page takes over.
class TrainPageDelegate : public TrainDelegate {
public:
    TrainPageDelegate(int nUId, std::function<void()> onConfirm) : TrainDelegate(nUId), onConfirm_(std::move(onConfirm)) {}
    void BtnConfirmDelegate() override {
        if (onConfirm_) onConfirm_();
    }

private:
    std::function<void()> onConfirm_;
};

class TrainBaseUI : public BaseClass {
public:
    static constexpr std::string_view kNoCandidate = "没有符合条件的卡牌";

    explicit TrainBaseUI(int uid) : uid(uid) {}
    std::string_view ClassName() const override { return "TrainBaseUI"; }

    int GetUId() const { return uid; }
    void InitFontName() {}
    // The page's view, built on first request (layout, Init, help button).
    virtual engine::Widget* GetRoot();
    void HelpTextBtin();
    virtual void Destroy();
    virtual void WillOpen() {}
    // Takes the view out of the frame and clears the offerings.
    virtual void DidHide();
    virtual void ClearSelectUsrCardIds() { selectUsrCardIds.clear(); }
    virtual void InitData(std::shared_ptr<TrainCardInfo> mainEntityInfo);
    void SetVipRight();
    virtual void Init() {}
    virtual void Refresh() {}

    void JPDoOpenCardList(TrainDelegate& targetDelegate, int count);
    void RemoveJPCard(TrainDelegate& targetDelegate, std::int64_t userCardId);
    virtual void OneKeyAddJPCard(TrainDelegate& targetDelegate, int count);
    static bool GetIndexByCardId(std::int64_t userCardId);
    void GuideOneKeyAddJPCard(TrainDelegate& targetDelegate, int count);
    virtual void SubjectOpenEntityList(int nFliterType, std::int64_t nUserCardId);
    void RefreshMainCard();
    void SetMainEntityInfo(std::int64_t entityId);
    // True when a slot of the list, up to the first missing one, holds a piece.
    static bool IsHasEquip(const engine::Value& equipList);
    void LogRetainCount(std::string_view sMessage = {}) const;

    // The chosen offerings in the order chosen, and as the data object's set.
    const std::vector<std::int64_t>& Offerings() const { return selectUsrCardIds; }
    OfferingSet OfferingsSet() const;
    bool IsShown() const { return root && root->GetParent() != nullptr; }
    // Whether the view exists, without building it as GetRoot does.
    bool IsBuilt() const { return static_cast<bool>(root); }

protected:
    // Takes every id of the delegate's selection as the offerings, in order.
    void TakeSelection(TrainDelegate& targetDelegate);
    std::int64_t SubjectId() const;

    int uid;
    engine::RefPtr<engine::Widget> root;
    std::shared_ptr<TrainCardInfo> mainEntityInfo;
    std::vector<std::int64_t> selectUsrCardIds;
    TrainData* data = nullptr;
};
