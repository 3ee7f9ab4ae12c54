// The card list picker on 500 cards: opening it (its kept screen) with the gold filter and the
// attack sort, beside the bare attack sort of the same 500 ids.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

#include "engine/config.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/value.h"
#include "game/common/channel_cfg.h"
#include "game/common/global_cfg.h"
#include "game/common/global_const.h"
#include "game/common/global_ref.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/cardlist_delegate.h"
#include "game/ui/team/cardlist/cardlist_utils.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr int kCards = 500;

// The services of the client as the tests start them, with 500 cards of every rarity.
class Client {
public:
    // Throws when config.json can't be read or parsed, so no benchmark runs without its settings.
    // If the file can't be read, error stays empty and the message ends after the colon.
    Client() {
        engine::FileUtils::Shared().Reset({CARD_SOURCE_DIR, {}});
        auto text = engine::ReadFileText(std::filesystem::path(CARD_SOURCE_DIR) / "res" / "config.json");
        std::string error;
        auto config = text ? engine::Config::FromText(*text, "config.json", &error) : std::nullopt;
        if (!config) throw std::runtime_error("res/config.json: " + error);
        engine::Config::Install(*config);
        engine::Director::Get().SetLogicalSize({960, 640});
        global_cfg::Init();
        channel_cfg::Init();
        path_cfg::Init();
        global_ref::Init();
        global_const::Init();
        gDataMgr->GetUserinfo().level = 60;
        static const std::int64_t kDesigns[] = {10011, 10051, 10111, 10112, 20001, 30001, 40017, 10021};
        // Every value follows from i, so each run gets the same cards: i = 10 gives id 1010,
        // design 10111, quality 5, level 21, attack 470, defence 610. Since 997 is prime and i
        // stays below it, no two cards share an attack, and the attack sort meets no ties.
        for (int i = 0; i < kCards; ++i) {
            CardInfoListResp card;
            card.userCardId = 1000 + i;
            card.cardId = kDesigns[i % 8];
            card.quality = 1 + i % 6;
            card.level = 1 + (i * 7) % 25;
            card.attack = 100 + (i * 37) % 997;
            card.defence = 80 + (i * 53) % 883;
            gDataMgr->GetCardListData().InsertCardData(card);
        }
        // Taken after the last insert, so it holds the whole set; both benchmarks start from these
        // ids.
        ids = gDataMgr->GetCardListData().GetCardListArray();
    }
    // The benchmark library may call a benchmark function several times while it settles on an
    // iteration count, and each call builds and tears down its own Client.
    ~Client() {
        global_ref::TearDown();
        engine::Director::Get().Reset();
    }
    std::vector<std::int64_t> ids;
};

void BM_BareAttackSort500(benchmark::State& state) {
    Client client;
    const auto compare = cardlist_utils::tCardSortList(cardlist_const_def::SORT_BY_ATTACK);
    for (auto _ : state) {
        // A fresh copy for each pass, or every pass after the first would sort a sorted list. The
        // copy is part of the time.
        std::vector<std::int64_t> ids = client.ids;
        std::sort(ids.begin(), ids.end(), compare);
        benchmark::DoNotOptimize(ids.data());
    }
}
BENCHMARK(BM_BareAttackSort500)->Unit(benchmark::kMicrosecond);

void BM_OpenPickerGoldByAttack500(benchmark::State& state) {
    Client client;
    auto delegate = std::make_shared<CardListDelegate>();
    cardListData().nFilterType = cardlist_const_def::F_GOLD_CARD;
    cardListData().nSortType = cardlist_const_def::SORT_BY_ATTACK;
    for (auto _ : state) {
        // Both lists are refilled with all 500 ids, so no opening starts from what the previous
        // one left.
        cardListData().SetSourceCardList(client.ids);
        cardListData().SetLocalCardListData(client.ids);
        gUIMgr->OpenCardListUI(delegate);
        gUIMgr->CloseCardListUI();
    }
    // Read once after the loop: the size of the local list as the last pass left it.
    state.counters["shown"] = static_cast<double>(cardListData().GetLocalCardList().GetCardCount());
}
BENCHMARK(BM_OpenPickerGoldByAttack500)->Unit(benchmark::kMicrosecond);

}  // namespace
