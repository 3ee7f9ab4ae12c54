/*
 * Fills the record page's labels straight from the player record; between calls the class itself
 * holds just the observer flag and the nodes of an open chooser. InitControl hooks up the bag-size
 * observer, InitData writes the whole panel, and ObservedKeyChange later rewrites the card count
 * alone. Both refresh methods fetch the record anew through Player() and stop when it or `root` is
 * absent. The chooser is a separate tree of layout, carousel and touch group that InitAdviserUI
 * builds and CloseAdviser takes down. Destroy has to run before the page goes away, because the
 * record has been given `this` as an observer.
 */
#include "game/ui/library/library_info_ui.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/label_node.h"
#include "game/common/overload_rules.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/touch_group.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/card_list_data.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/ui/library/library_ui_kit.h"
#include "game/ui/library/library_const_def.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

namespace {


using engine::Value;

// One key serves registering, removing and the comparison in ObservedKeyChange; if it differed
// between them, the card count would stop following the bag size.
constexpr const char* kPackageKey = "cardPackageSize";
// Carousel, confirm menu and touch group all use this one priority, a step below the pop-up
// window's number.
constexpr int kAdviserPriority = UIMgr::POP_WINDOW_TOUCH_PRIORITY - 1;
// Indexed by team type minus one, so the order here has to follow the team type numbers.
const char* const kTeamPanels[] = {"panelTanSuo", "panelJinGong", "panelFangYu"};

// Null while there is no data manager; every caller tests for that before reading the record.
UserInfo* Player() { return gDataMgr != nullptr ? &gDataMgr->GetUserinfo() : nullptr; }

}  // namespace

LibraryInfoUI& libraryInfoUI() { return ModuleRegistry::Get<LibraryInfoUI>(); }

const LayoutLookups& LibraryInfoUI::Layout() {
    // Built once, on the first call. The three team panels repeat the same label names, so those
    // entries carry the panel's name in front to tell them apart.
    static const LayoutLookups kLayout{"LibraryInfoUI", kLayoutFile, {
        {"lblCardNum", "Label"}, {"imgvBigPic", "ImageView"}, {"lblAttackVector", "Label"},
        {"lblDefenseVictor", "Label"}, {"lblAttackRate", "Label"}, {"lblDefenseRate", "Label"},
        {"panelTanSuo/lblAttackNum", "Label"}, {"panelTanSuo/lblDefenseNum", "Label"},
        {"panelJinGong/lblAttackNum", "Label"}, {"panelJinGong/lblDefenseNum", "Label"},
        {"panelFangYu/lblAttackNum", "Label"}, {"panelFangYu/lblDefenseNum", "Label"},
        {"lblEAttackNum", "Label"}, {"lblXAttackNum", "Label"}, {"lblEDamageRank", "Label"},
        {"lblXDamageRank", "Label"}, {"lblEWeekRank", "Label"}, {"lblXWeekRank", "Label"},
        {"lblTotalWeekRate", "Label"}, {"btnAddCard", "Button"}, {"btnChargeBigPic", "Button"},
    }};
    return kLayout;
}

const LayoutLookups& LibraryInfoUI::AdviserLayout() {
    static const LayoutLookups kLayout{"LibraryInfoUI", kAdviserLayoutFile, {
        {"lblAdviserNumber", "Label"}, {"lblAdviserName", "Label"},
    }};
    return kLayout;
}

engine::Widget& LibraryInfoUI::W(const std::string& path) const {
    return *engine::FindWidget<engine::Widget>(*root, path, kLayoutFile);
}

// Dereferences `root` without a test, so callers check it first, as RefreshCardNum and
// RefreshRecordPanel do.
void LibraryInfoUI::SetLabel(const std::string& path, const std::string& text) const {
    engine::FindWidget<engine::Label>(*root, path, kLayoutFile)->SetTextDirect(text);
}

void LibraryInfoUI::InitControl() {
    BtnChangeAdviser();
    // The flag keeps a second InitControl from registering the page twice. With no player record
    // yet nothing is registered and the flag stays false, so Destroy has nothing to remove.
    if (UserInfo* player = Player(); player != nullptr && !observing_) {
        player->AddObserverForKey(kPackageKey, this);
        observing_ = true;
    }
    if (gUtils != nullptr) gUtils->SetLabelFont(root.Get());
}

// The chooser offers only the current adviser; its button stays hidden, so no player reaches it.
void LibraryInfoUI::BtnChangeAdviser() {
    auto* change = engine::FindWidget<engine::Button>(*root, "btnChargeBigPic", kLayoutFile);
    screen_kit::OnTouchEnded(change, [this] { InitAdviserUI(); });
    change->SetVisible(false);
    change->SetTouchEnabled(false);
}

void LibraryInfoUI::InitData() { RefreshRecordPanel(); }

void LibraryInfoUI::RefreshCardNum() {
    UserInfo* player = Player();
    if (!root || player == nullptr) return;
    // Cards owned against the bag size: 57 cards in a bag of 100 read "57/100".
    SetLabel("lblCardNum", fmt::format("{}/{}", cardlistData().GetCardCount(), player->cardPackageSize));
}

// Rewrites every label from the current record. Without a layout or a record it returns before
// touching a widget, so the panel keeps what it showed.
void LibraryInfoUI::RefreshRecordPanel() {
    UserInfo* player = Player();
    if (!root || player == nullptr) return;
    RefreshCardNum();
    // An id that reads as a number is passed on as a plain number; one that does not goes to the
    // path lookup unchanged.
    const Value adviser = user_forms::ReadNumber(player->adviserId).has_value()
                              ? Value(*user_forms::ReadNumber(player->adviserId))
                              : player->adviserId;
    engine::FindWidget<engine::ImageView>(*root, "imgvBigPic", kLayoutFile)
        ->LoadTexture(DataManager::GetCardPath(adviser, 1, "largeImageId"));
    // Entry 0 holds the attack battles and entry 1 the defence battles. A record with fewer
    // entries gets a default one in place of the missing entry, which avoids reading past the end.
    const FightCountEntry attack = player->fightCount.size() > 0 ? player->fightCount[0] : FightCountEntry{};
    const FightCountEntry defence = player->fightCount.size() > 1 ? player->fightCount[1] : FightCountEntry{};
    SetLabel("lblAttackVector", fmt::format("{}/{}", attack.vectorFight, attack.totalFight));
    SetLabel("lblDefenseVictor", fmt::format("{}/{}", defence.vectorFight, defence.totalFight));
    SetLabel("lblAttackRate", fmt::format("{}%", GetVectoryRate(attack)));
    SetLabel("lblDefenseRate", fmt::format("{}%", GetVectoryRate(defence)));
    // Runs over the team types from explore to defence; `team - 1` picks the panel, so type 1
    // writes to panelTanSuo and type 3 to panelFangYu. A new team type in this range needs a name
    // in kTeamPanels too, or the index runs past the array.
    for (int team = TeamListData::TEAM_TYPE_EXPLORE; team <= TeamListData::TEAM_TYPE_DEFENCE; ++team) {
        const auto [atk, def] = GetTeamTotalAttack(team);
        const std::string panel = kTeamPanels[team - 1];
        SetLabel(panel + "/lblAttackNum", std::to_string(atk));
        SetLabel(panel + "/lblDefenseNum", std::to_string(def));
    }
    SetLabel("lblEAttackNum", std::to_string(player->eLingBoss.attack));
    SetLabel("lblXAttackNum", std::to_string(player->xLingBoss.attack));
    SetLabel("lblEDamageRank", GetRank(Value(player->eLingBoss.damageRank)));
    SetLabel("lblXDamageRank", GetRank(Value(player->xLingBoss.damageRank)));
    SetLabel("lblEWeekRank", GetRank(Value(player->eLingBoss.weekRank)));
    SetLabel("lblXWeekRank", GetRank(Value(player->xLingBoss.weekRank)));
    SetLabel("lblTotalWeekRate", GetRank(player->pvpRank));
    auto* add = engine::FindWidget<engine::Button>(*root, "btnAddCard", kLayoutFile);
    screen_kit::OnTouchEnded(add, [] {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        if (gUIMgr != nullptr) gUIMgr->OpenAddCardUI();
    });
}

// Only the bag size is followed live. The other labels keep their values until RefreshRecordPanel
// runs again.
void LibraryInfoUI::ObservedKeyChange(const std::string& key, const Value&) {
    if (key == kPackageKey) RefreshCardNum();
}

// A rank of 0 shows as "-", a number as its digits (12 gives "12"), and anything that is no number
// as its own text.
std::string LibraryInfoUI::GetRank(const Value& value) {
    const auto n = user_forms::ReadNumber(value);
    if (n && *n == 0) return "-";
    return n ? std::to_string(*n) : user_forms::AsText(value);
}

// Whole percent, cut towards zero, in integers: 2 of 3 reads 66, never 67.
std::int64_t LibraryInfoUI::GetVectoryRate(const FightCountEntry& counts) {
    // No battles fought means 0 percent, and the test also keeps the division below from dividing
    // by zero.
    if (counts.totalFight <= 0) return 0;
    __extension__ using Wide = __int128;
    // The multiplication by 100 is done in 128 bits, so a very large count cannot overflow before
    // the division brings it back into range.
    return static_cast<std::int64_t>(static_cast<Wide>(counts.vectorFight) * 100 / counts.totalFight);
}

std::pair<std::int64_t, std::int64_t> LibraryInfoUI::GetTeamTotalAttack(int teamType) {
    return teamlistData().GetTeamATKAndDEFByType(Value(teamType));
}

// Builds the chooser in full before showing it: layout, carousel with one card, confirm button,
// then the touch group that goes to the top layer. Without a player, a UI manager or a loaded
// layout it leaves nothing on screen.
void LibraryInfoUI::InitAdviserUI() {
    UserInfo* player = Player();
    if (player == nullptr || gUIMgr == nullptr) return;
    // Takes down a chooser that is still open, so a second call replaces it instead of stacking
    // another on top.
    CloseAdviser();
    // `substr(1)` drops the first character of the path constant, which must therefore not be
    // empty, or substr throws.
    adviserRoot_ = engine::LoadLayout(std::string_view(library::ADVISER_CHOICE_CAPATH).substr(1));
    if (!adviserRoot_) return;
    if (gUtils != nullptr) gUtils->SetLabelFont(adviserRoot_.Get());
    // The number is fixed at 1 because exactly one card is added to the carousel below.
    engine::FindWidget<engine::Label>(*adviserRoot_, "lblAdviserNumber", kAdviserLayoutFile)
        ->SetText("参谋数量: " + std::to_string(1), Value(true));
    const engine::Size win = engine::Director::Get().LogicalSize();
    // Position and width scale with the screen while the height stays 500. On a 1000 by 600 screen
    // the view starts at (30, 60) and is 940 wide.
    const engine::Rect view{{win.width * 0.03f, win.height * 0.1f}, {win.width * 0.94f, 500}};
    carousel_ = CoverView::create(view, {win.width * 2.3f, win.height * 0.5f}, win.width * 0.23f, 0.2f);
    carousel_->setTouchPriority(kAdviserPriority);
    carousel_->SetPosition(view.origin);
    const Value adviser = player->adviserId;
    auto card = CustomSprite::create(DataManager::GetCardPath(adviser, 1, "largeImageId"));
    card->SetAnchorPoint({0.5f, 0.5f});
    carousel_->addCard(card);
    engine::FindWidget<engine::Label>(*adviserRoot_, "lblAdviserName", kAdviserLayoutFile)
        ->SetTextDirect(user_forms::AsText(CardResReader::Get(adviser).value("cardName", Value(""))));
    // the carousel swallows every touch at its priority: the button answers at the same one
    auto confirm = engine::MakeRef<engine::MenuItemImage>(gImagesPath + "/common/pub_btn_yellow.png",
                                                          gImagesPath + "/common/pub_btn_yellow_01.png", [this] {
                                                              // Confirming stores and sends nothing; it plays the
                                                              // sound and closes the chooser.
                                                              screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
                                                              CloseAdviser();
                                                          });
    confirm->SetName("btnConfirm");
    auto title = engine::MakeRef<engine::TextLabel>("确认", gFontsPath + "/" + std::string(global_overload::kStandardFontFile), 24.0f);
    confirm->AddChild(title);
    auto menu = engine::MakeRef<engine::Menu>(kAdviserPriority);
    // The menu becomes a child of the carousel, which itself sits at `view.origin`. Taking that x
    // off again centres the button on the screen: for a width of 1000, 500 - 30 = 470 inside the
    // carousel.
    menu->SetPosition({win.width / 2 - view.origin.x, win.height * 0.05f});
    menu->AddItem(confirm);
    carousel_->AddChild(menu);
    adviserRoot_->AddChild(carousel_);
    auto group = engine::MakeRef<engine::TouchGroup>(kAdviserPriority);
    group->AddWidget(adviserRoot_);
    adviserGroup_ = group;
    // The group holds the layout and the layout holds the carousel, so adding this one node shows
    // the whole chooser.
    gUIMgr->AddToTopLayer(adviserGroup_);
}

// Shared by InitAdviserUI, the confirm button and Destroy. Each part is tested before it is
// detached and every reference is then released, so a call with no chooser open does nothing.
void LibraryInfoUI::CloseAdviser() {
    if (carousel_) carousel_->RemoveFromParent(true);
    carousel_.Reset();
    if (adviserGroup_) adviserGroup_->RemoveFromParent(true);
    adviserGroup_.Reset();
    adviserRoot_.Reset();
}

void LibraryInfoUI::Destroy() {
    CloseAdviser();
    if (observing_) {
        // The record may already be gone by now; then there is nothing to deregister from, and the
        // flag is cleared all the same.
        if (UserInfo* player = Player()) player->RemoveObserverForKey(kPackageKey, this);
        observing_ = false;
    }
    LibraryBaseUI::Destroy();
}
