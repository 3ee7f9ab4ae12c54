#pragma once
// train_utils: what the training pages and dialogs share beside the data object: the one-key
// offering list, the subject's picture, the subject choice in the card list picker, the white
// card-sized layer, the effect view in four steps, and the charm price query and purchase.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ui/widget.h"

struct TrainCardInfo;

namespace train_utils {

// The number of charms one purchase buys.
inline constexpr int DEFAULT_COUNT = 1;

// The kind's offering candidates for the subject, only unlocked iron and silver cards, lower
// rarity first and, within one rarity, lower level first.
std::vector<std::int64_t> OneKeyFilterCard(int kindUid, std::int64_t mainUserCardId);
// The framed middle picture of the card at the panel's centre, beneath the panel's own widgets.
void SetMainCardImage(engine::Widget* panel, const TrainCardInfo& cardInfo);
// Opens the card list picker for choosing a subject of that kind (also when nothing qualifies:
// the picker shows its own empty notice).
void SubjectOpenCardList(int kindUid, std::int64_t mainUserCardId);
// An opaque white layer the size of a card picture (165 x 433).
engine::RefPtr<engine::Node> CreateWhiteLayer();
// A new effect view with that armature on the top layer; `callback` runs after it has gone.
void PlayEffect(const std::string& effectName, std::function<void()> callback);
// The charm purchase on the shown "PanelBuyTips": asks for the price, fills the panel and binds
// its buttons; Cancel and a bought charm lead back through closeCallback.
void ReqPropInfo(engine::Widget* buyPanel, std::int64_t propId, std::function<void()> closeCallback);
// The shown price: ceil(unit price x count x the VIP shop discount), as a whole number.
std::string CharmPriceText(double unitPrice, double shopDiscount);

}  // namespace train_utils
