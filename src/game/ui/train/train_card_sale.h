#pragma once
// The card sale tab of the training frame (kind 20): no page of its own. Choosing it opens the
// card list picker with the card-sale behaviour on a fresh selection of 12, over every card that
// stands in no team; with no such card a box says so and nothing opens.
#include <cstdint>
#include <string_view>

#include "game/ui/train/train_base_ui.h"

class TrainCardSale : public TrainBaseUI {
public:
    static constexpr int kCapacity = 12;

    TrainCardSale();
    std::string_view ClassName() const override { return "TrainCardSale"; }
    engine::Widget* GetRoot() override { return nullptr; }
    void DidHide() override {}
    void WillOpen() override {}
    void Destroy() override {}
    void SubjectOpenEntityList(int nFliterType, std::int64_t nUserCardId) override;
};
